#include "characters/character_movement.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_manager.h"
#include "characters/character_movement_step.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game_flow/game.h"

namespace Stepdash {
namespace {

// Below this commanded speed (squared, units per second) a grounded racer
// counts as standing still.
constexpr float kStillSpeedSquared = 1e-6f;
// The hold pulls back a drift, never more than this fast.
constexpr float kMaxHoldSpeed = 1.0f;

}  // namespace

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

  const CharacterBody_GroundSensor* sensor = body->groundSensor.Get();
  MovementStepInput in;
  in.stick = input->stick;
  in.forwardSpeedScale = forwardSpeedScale;
  // Without a sensor the character is steered as if airborne.
  in.inTheAir = !sensor || sensor->isInTheAir;
  if (!in.inTheAir) in.pathForward = sensor->groundForwardVector;
  in.dt = dt;
  const MovementStepResult step = StepMovement(
      *m,
      {movementForwardDirection, leavingWrongWayTansitionInProgress, leaveWrongWayTransitionTime},
      in);

  movementForwardDirection = step.state.forwardDirection;
  leavingWrongWayTansitionInProgress = step.state.leavingWrongWayTransitionInProgress;
  leaveWrongWayTransitionTime = step.state.leaveWrongWayTransitionTime;
  movementLeftRightDirection = step.leftRightDirection;
  if (step.measuredAngleFromPath) debug_angleFromPath = step.angleFromPath;
  if (step.turnedByAngleFromPath) {
    debug_anglePercent = step.anglePercent;
    debug_turnSpeedPercent = step.turnSpeedPercent;
  }
  debug_turnSpeed = step.turnSpeed;

  engine::Vector2 horizontal = step.velocity;
  // A racer told to stand still on a step holds its place: the figure's
  // joints nudge the body a little every step, and over a minute or two
  // that walks it off the edge.
  const bool still = !in.inTheAir && horizontal.sqrMagnitude() < kStillSpeedSquared &&
                     additionalVelocity3D.sqrMagnitude() == 0;
  const engine::Vector3 position = body->Position_Physical();
  const engine::Vector2 here{position.x, position.z};
  if (still && dt > 0) {
    if (!holdingStill_) stillAnchor_ = here;
    holdingStill_ = true;
    horizontal = engine::Vector2::ClampMagnitude((stillAnchor_ - here) / dt, kMaxHoldSpeed);
  } else {
    holdingStill_ = false;
  }
  body->SetVelocity2D(horizontal);
  body->SetVelocity3D(body->Velocity3D() + additionalVelocity3D);
}

}  // namespace Stepdash
