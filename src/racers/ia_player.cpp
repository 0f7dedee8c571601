/*
 * Turns step changes and per-frame positions into the stick of a computer racer. The ground
 * sensor's event picks the state and, for a shortcut, fixes the jump targets; the frame update
 * then refreshes the targets for that state, derives the stick from the heading and line errors,
 * and writes it to the character's input. Both sides share the target fields, and some states
 * leave them untouched, so a value set at a step change can steer many later frames. The character
 * has to be found on awake, since the subscriptions and the steering both start from it.
 */
#include "racers/ia_player.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_kill_in_the_air.h"
#include "characters/character_manager.h"
#include "characters/character_movement.h"
#include "course/physics_utility.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "game_flow/game.h"
#include "racers/ia_manager.h"
#include "racers/rubber_banding_manager.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::InverseLerp;
using engine::Mathf::Sign;

Vector2 Horizontal(const Vector3& v) { return {v.x, v.z}; }
// A clockwise quarter turn on the horizontal plane: forward (0, 1) gives right (1, 0).
Vector2 RightOf(Vector2 d) { return {d.y, -d.x}; }

// Gives null as soon as one link of the chain from player to sensor is absent, so callers need
// only one check.
const Step* LastWalkedStepOf(const Player* player) {
  const Character* c = player ? player->character.Get() : nullptr;
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  return sensor ? sensor->LastWalkedStep() : nullptr;
}

}  // namespace

CharacterBody_GroundSensor* IAPlayer::Sensor() const {
  const Character* c = character.Get();
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  return body ? body->groundSensor.Get() : nullptr;
}

void IAPlayer::OnAwake() {
  Player* owner = player.Get();
  character = owner ? owner->character.Get() : nullptr;
  Character* c = character.Get();
  if (!c) {
    engine::Log::Warning("IAPlayer : OnAwake : no player or character to steer");
    return;
  }
  kill_ = engine::Subscription(c->onCharacterKilled, [this] { OnCharacterKilled(); });
  levelEnd_ =
      engine::Subscription(c->onCharacterReachedLevelEnd, [this] { OnCharacterReachedLevelEnd(); });
  if (CharacterBody_GroundSensor* sensor = Sensor()) {
    step_ = engine::Subscription(sensor->onChangeStep,
                                 [this](Step* from, Step* to, bool wasInTheAir, bool isInTheAir) {
                                   OnChangeStep(from, to, wasInTheAir, isInTheAir);
                                 });
  } else {
    engine::Log::Warning("IAPlayer : OnAwake : the character has no ground sensor");
  }
}

// The handlers capture `this`, so they must be gone before the component is.
void IAPlayer::OnAwakeEnd() {
  kill_.Reset();
  levelEnd_.Reset();
  step_.Reset();
}

void IAPlayer::OnLoadGame() {
  const IAManager* manager = IAManager::Instance();
  if (!manager) {
    engine::Log::Warning(
        "IAPlayer : OnLoadGame : no IAManager; the opponent keeps its current skills");
    return;
  }
  iaSkills = manager->DrawSkills(iaSkills);
}

void IAPlayer::OnGameStart() {
  // Opponents go when the play starts, without a touch.
  if (Character* c = character.Get()) {
    if (Character_Input* input = c->input.Get()) input->hasBeenUsed = true;
  }
}

void IAPlayer::GoFollowingPath() {
  state = State::FollowingPath;
  jumping_waitToBeFarEnoughFromTheStairs = false;
}

void IAPlayer::OnChangeStep(Step* /*oldStep*/, Step* newStep, bool /*wasInTheAir*/,
                            bool /*isInTheAir*/) {
  // Only the flight of a shortcut is exempt from the end of a hopeless fall.
  Character_KillInTheAir* kill =
      character ? character->GetComponent<Character_KillInTheAir>() : nullptr;
  // Has to run before the state changes below: once the state is Jumping, this test would no
  // longer recognise the take-off. Reaching a step clears the exemption again.
  if (kill) kill->onAShortcut = !newStep && state == State::GoingForTheJump;
  if (!newStep) {
    if (state == State::GoingForTheJump) {
      jumping_waitToBeFarEnoughFromTheStairs = true;
      state = State::Jumping;
    } else {
      // Steering is skipped in this state, so the racer keeps the last stick it had until it
      // reaches a step.
      state = State::Falling;
      jumping_waitToBeFarEnoughFromTheStairs = false;
    }
    return;
  }
  // A racer already on its way to a jump keeps its link while it crosses further steps; no new
  // draw is made.
  if (state == State::GoingForTheJump) return;

  float minJumpProbability = 0;
  if (const RubberBandingManager* banding = RubberBandingManager::Instance()) {
    minJumpProbability = banding->MinJumpProbability();
  }
  // The banding can only raise the chance. With a skill of 0.2 and a minimum of 0.35, p is 0.35: a
  // draw of 0.5 follows the path, a draw of 0.3 goes on to look for a link.
  const float p = std::max(iaSkills.jumpProbability, minJumpProbability);
  if (engine::Random::value() > p) {
    GoFollowingPath();
    return;
  }

  const Stairs* stairs = Stairs::Instance();
  const Stairs_JumpLinks* links = stairs ? stairs->stairs_JumpLinks.Get() : nullptr;
  const StepSpawner* spawner = stairs ? stairs->stepSpawner.Get() : nullptr;
  if (!links || !spawner) {
    GoFollowingPath();
    return;
  }
  // Only the links the course counts: a shortcut no player could make is
  // left alone.
  const auto& candidates = links->GetJumpLinks(newStep->stepIndex);
  // Counting first lets one draw choose evenly among the counted links. With A, B and C where B
  // does not count, the pick is 0 or 1; a pick of 1 passes A, skips B and takes C.
  int counted = 0;
  for (const JumpLink& candidate : candidates) counted += links->Counts(candidate) ? 1 : 0;
  if (counted == 0) {
    GoFollowingPath();
    return;
  }

  state = State::GoingForTheJump;
  int pick = engine::Random::Range(0, counted);
  const JumpLink* chosen = nullptr;
  for (const JumpLink& candidate : candidates) {
    if (!links->Counts(candidate)) continue;
    if (pick-- == 0) {
      chosen = &candidate;
      break;
    }
  }
  const JumpLink& link = *chosen;
  // Where a player's held stick comes down is where the opponent aims too,
  // so both gain the same from the shortcut.
  const JumpLinkRoute* route = links->onlyLinksAPlayerCanMake ? links->Route(link) : nullptr;
  Step* start = spawner->GetStep(link.startStepIndex);
  // The landing step of a route may differ from the link's end step, and either lookup may give
  // nothing, in which case the racer returns to the path.
  Step* end = spawner->GetStep(route ? route->landingStepIndex : link.endStepIndex);
  if (!end || !start) {
    GoFollowingPath();
    return;
  }
  jumpTargetPosition3D = end->TopCenter();
  jumpTargetPosition = Horizontal(jumpTargetPosition3D);
  jumpStartStep = start;
  jumpTargetStep = end;

  const CharacterBody* body = character ? character->body.Get() : nullptr;
  const Vector3 position = body ? body->Position_Physical() : newStep->TopCenter();
  const Vector2 toEnd = Horizontal(end->TopCenter() - position).normalized();
  const Vector2 side = start->RightVector2D();
  // The sign chooses the side of the start step that faces the landing. With side (1, 0) and a way
  // to the end of (-0.6, 0.8), the dot product is -0.6, so the racer runs towards (-1, 0).
  targetDirection = side * Sign(Vector2::Dot(side, toEnd));
  // A whole step width from the centre lies half a width beyond the edge, so the racer does not
  // settle on the step: with a width of 4, the edge is at 2 and the target at 4.
  targetPosition = Horizontal(start->TopCenter()) + targetDirection * start->SizeLocal().x;
  lateralDirection = RightOf(targetDirection);
  // Listeners get the link's own end index, even when a route moved the target to another landing
  // step.
  onGoForTheJump.Raise(link.startStepIndex, link.endStepIndex);
}

void IAPlayer::Update() { UpdateIA(); }

void IAPlayer::UpdateIA() {
  const IAManager* manager = IAManager::Instance();
  Character* c = character.Get();
  if (!manager) {
    // This runs every frame, so the warning is given once only.
    if (!warnedNoManager_)
      engine::Log::Warning("IAPlayer : Update : no IAManager; the opponent cannot steer");
    warnedNoManager_ = true;
  } else {
    // Checked before the steering, so the frame that ends the wait already steers for the landing
    // point.
    UpdateJumpWait(*manager);
    const GameFramework::Game* game = GameFramework::Game::Instance();
    if (game && game->IsGameStarted() && state != State::Falling && c) UpdateStick(*manager);
  }
  if (c) {
    // Written even when no new stick was computed, so the previous value stays in force.
    if (Character_Input* input = c->input.Get()) input->stick = stick;
  }
}

void IAPlayer::UpdateJumpWait(const IAManager& manager) {
  if (state != State::Jumping || !jumping_waitToBeFarEnoughFromTheStairs) return;
  const Step* start = jumpStartStep.Get();
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  if (!start || !body) return;
  const Vector2 d = Horizontal(body->Position_Physical() - start->TopCenter());
  // Only the distance along the sideways direction counts, not the progress along the stairs. With
  // an offset of (-3.2, 5) and a direction of (-1, 0) the result is 3.2, which passes a threshold
  // of 3.
  if (Vector2::Dot(d, targetDirection) >= manager.lateralDistanceFromStepToStartJump) {
    jumping_waitToBeFarEnoughFromTheStairs = false;
    targetPosition = jumpTargetPosition;
    targetPosition3D = jumpTargetPosition3D;
  }
}

// Refreshes the targets for following the path and for the aimed part of a jump. While going for
// the jump, the ones chosen at the step change stay as they are.
void IAPlayer::UpdateTarget() {
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  if (state == State::FollowingPath) {
    const CharacterBody_GroundSensor* sensor = Sensor();
    const Step* s = sensor ? sensor->LastWalkedStep() : nullptr;
    if (!s) return;
    targetDirection = s->ForwardVector2D();
    targetPosition3D = s->TopCenter();
    lateralDirection = RightOf(targetDirection);
    // The offset is a fraction of half the width, so values within -1 to 1 stay on the step. The
    // sign of the curvature mirrors it from bend to bend: 0.5 on a width of 4 is 1 to the right,
    // or 1 to the left when the curvature is negative.
    targetPosition = Horizontal(s->TopCenter()) +
                     lateralDirection * iaSkills.targetOffsetFromPathInStepWidthPercent *
                         s->SizeLocal().x * 0.5f * Sign(s->curvatureInDegree);
  } else if (state == State::Jumping && !jumping_waitToBeFarEnoughFromTheStairs && body) {
    // While waiting to clear the stairs the sideways targets of going for
    // the jump stay, so the racer keeps moving away from the start step.
    targetDirection = Horizontal(targetPosition3D - body->Position_Physical()).normalized();
    // The direction turns as the racer moves, so its right side must be renewed with it.
    lateralDirection = RightOf(targetDirection);
  }
}

// The caller must have checked that there is a character. Without a body or movement the targets
// are still refreshed, but the stick keeps its old value.
void IAPlayer::UpdateStick(const IAManager& manager) {
  UpdateTarget();
  const Character* c = character.Get();
  const CharacterBody* body = c->body.Get();
  const Character_Movement* movement = c->movement.Get();
  if (!body || !movement) return;
  const Vector2 heading = movement->movementForwardDirection;
  const Vector3 position = body->Position_Physical();

  // With a limit of 20 degrees, a linear curve and a strength of 2, an error of 10 degrees gives a
  // correction of size 1.
  const float angle = Vector2::SignedAngle(targetDirection, heading);
  const float turn = Sign(angle) *
                     manager.correctTurnAngleCurve.Evaluate(
                         InverseLerp(0, manager.maxTurnAngleFromPath, std::fabs(angle))) *
                     iaSkills.turnStrength;

  const Vector2 toTarget = targetPosition - Horizontal(position);
  // Only the distance across the target direction matters here. Being 0.75 off a line with a limit
  // of 1.5, a linear curve and a strength of 1 gives 0.5.
  const float lateral = Vector2::Dot(toTarget, lateralDirection);
  const float line = Sign(lateral) *
                     manager.correctDistanceCurve.Evaluate(
                         InverseLerp(0, manager.maxDistanceFromPath, std::fabs(lateral))) *
                     iaSkills.stickToPathStrength;
  stick.x = turn + line;

  const float speed = iaSkills.forwardSpeedPercent * ComputeVelocityScale();
  float f = 1;
  const float dy = targetPosition3D.y - position.y;
  const CharacterManager* tuning = CharacterManager::Instance();
  if (state == State::Jumping && !jumping_waitToBeFarEnoughFromTheStairs && dy < 0 && tuning) {
    // Never divide by a fall that is already over: the clamp then gives the
    // fastest speed allowed towards the point.
    const float t =
        std::max(PhysicsUtility::ComputeFallDuration(-dy, -body->Velocity3D().y), 1e-4f);
    // Measured along the heading, so a landing point behind the racer gives a negative speed and
    // lets it brake or back up.
    const float ahead = Vector2::Dot(toTarget, heading);
    // The speed the plain stick would give. Dividing by it cancels skill and banding in the final
    // product: 6 ahead in 0.5 s asks for 12; with a speed of 1.25 and a forward speed of 8, m is
    // 10, f is 1.2 and the stick 1.5, which times 8 is 12 again.
    const float m = speed * tuning->moveForwardSpeed;
    if (m > 0) f = std::clamp(ahead / t, manager.forwardSpeedMin, manager.forwardSpeedMax) / m;
    // The sideways part of the way left, covered in the same time. Turning
    // alone comes too late: a weak turner would still be swinging round
    // towards the landing when the fall ran out, and drop past it.
    if (tuning->moveLeftRightSpeed > 0) {
      const float sideways = Vector2::Dot(toTarget, RightOf(heading)) / t;
      // Replaces the turn and line corrections. For 3 to the right in 0.5 s the racer needs 6; at
      // a sideways speed of 4 that is a stick of 1.5, within a limit of 2.
      stick.x = std::clamp(sideways / tuning->moveLeftRightSpeed, -manager.aimingSideStickMax,
                           manager.aimingSideStickMax);
    }
  }
  stick.y = speed * f;
}

float IAPlayer::ComputeVelocityScale() const {
  const RubberBandingManager* banding = RubberBandingManager::Instance();
  if (!banding) {
    if (!warnedNoRubberBanding_) {
      engine::Log::Warning(
          "IAPlayer : ComputeVelocityScale : no RubberBandingManager; the pace is not scaled");
    }
    warnedNoRubberBanding_ = true;
    return 1;
  }
  const float v = banding->VelocityScale();
  const PlayerManager* players = PlayerManager::Instance();
  const Step* mine = LastWalkedStepOf(player.Get());
  const Step* main = LastWalkedStepOf(players ? players->MainPlayer() : nullptr);
  // Without both steps the gap is unknown, so the factor is used uncapped.
  if (!mine || !main) return v;
  const int behind = main->stepIndex - mine->stepIndex;
  // The cap ends once the racer is far enough behind the main player. With a limit of 5, a factor
  // of 1.2 and a cap of 1, being 2 steps behind or in front gives 1, while 10 steps behind gives
  // 1.2.
  if (behind > banding->velocityScaleLimit_beginLimit_InStepBehindPlayer) return v;
  return std::min(v, banding->velocityScaleLimit_inFrontOfMainPlayer);
}

}  // namespace Stepdash
