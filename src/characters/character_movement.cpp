#include "characters/character_movement.h"

#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game_flow/game.h"

namespace Stepdash {

void Character_Movement::OnEnable() {
  const engine::Vector3 forward = transform()->forward();
  movementForwardDirection = engine::Vector2{forward.x, forward.z}.normalized();
}

void Character_Movement::FixedUpdate() {
  GameFramework::Game* game = GameFramework::Game::Instance();
  if (!game || !game->IsGameStarted()) return;
  Move(engine::Time::deltaTime());
}

void Character_Movement::Move(float dt) {
  Character* c = character.Get();
  CharacterManager* m = CharacterManager::Instance();
  if (!c || !m) return;
  if (!c->isAlive) return;
  CharacterBody* body = c->body.Get();
  Character_Input* input = c->input.Get();
  if (!body || !input) return;

  if (waitingToGo) {
    if (!input->hasBeenUsed) {
      body->SetVelocity2D(engine::Vector2::zero());
      return;
    }
    waitingToGo = false;
    onMovementStart.Raise();
  }
  if (c->hasReachedLevelEnd) return;

  const engine::Vector2 s = input->stick;
  float forward = s.y * m->moveForwardSpeed * forwardSpeedScale;
  float lateral = s.x * m->moveLeftRightSpeed;

  const CharacterBody_GroundSensor* sensor = body->groundSensor.Get();
  // Without a sensor the character is steered as if airborne.
  const bool inTheAir = !sensor || sensor->isInTheAir;
  float turnRate = 0;
  if (inTheAir) {
    turnRate = m->turnSpeed_inAir;
  } else {
    turnRate = m->turnSpeed;
    const engine::Vector2 path = sensor->groundForwardVector;
    const float angle = engine::Vector2::Angle(movementForwardDirection, path);
    debug_angleFromPath = angle;
    if (m->snapToPath) movementForwardDirection = path;
    if (m->turnProportionalToAngleFromPath) {
      const float p = engine::Mathf::InverseLerp(m->angleFromPathMin, m->angleFromPathMax, angle);
      const float curve = m->turnSpeedProgressionCurve.Evaluate(p);
      turnRate = m->turnSpeedMin + (m->turnSpeedMax - m->turnSpeedMin) * curve;
      debug_anglePercent = p;
      debug_turnSpeedPercent = curve;
    }
    if (angle >= m->wrongWay_beginAngle) {
      leaveWrongWayTransitionTime = 0;
      leavingWrongWayTansitionInProgress = true;
      const float w = m->wrongWayProgressionCurve.Evaluate(
          engine::Mathf::InverseLerp(m->wrongWay_beginAngle, m->wrongWay_endAngle, angle));
      turnRate = turnRate + (m->wrongWay_turnSpeed - turnRate) * w;
      forward = 0;
      lateral = 0;
    }
  }
  debug_turnSpeed = turnRate;

  if (leavingWrongWayTansitionInProgress) {
    leaveWrongWayTransitionTime += dt;
    // A zero duration means no ramp at all.
    float k = m->leaveWrongWayTransitionDuration > 0 ? leaveWrongWayTransitionTime / m->leaveWrongWayTransitionDuration
                                                      : 1.0f;
    if (k >= 1) {
      k = 1;
      leavingWrongWayTansitionInProgress = false;
    }
    lateral *= k;
    forward *= k;
  }

  if (inTheAir || m->canRotateOnPath) {
    const float r = s.x * turnRate * dt * 0.017453292f;
    const float cosR = std::cos(r);
    const float sinR = std::sin(r);
    const engine::Vector2 d = movementForwardDirection;
    movementForwardDirection = {d.x * cosR + d.y * sinR, d.y * cosR - d.x * sinR};
  }
  movementLeftRightDirection = {movementForwardDirection.y, -movementForwardDirection.x};

  const engine::Vector2 horizontal{movementLeftRightDirection.x * lateral + movementForwardDirection.x * forward,
                                   movementLeftRightDirection.y * lateral + movementForwardDirection.y * forward};
  body->SetVelocity2D(horizontal);
  body->SetVelocity3D(body->Velocity3D() + additionalVelocity3D);
}

}  // namespace Stepdash
