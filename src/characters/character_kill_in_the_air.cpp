#include "characters/character_kill_in_the_air.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_manager.h"
#include "characters/character_movement.h"
#include "course/held_stick_run.h"
#include "course/landing_prediction.h"
#include "course/physics_utility.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "course/step.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"

namespace Stepdash {
namespace {

// Sticks tried, as fractions of the largest ones: every way of steering in
// the air that a racer could hold, from backing off to full speed.
constexpr float kSideFractions[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
constexpr float kForwardFractions[] = {-0.5f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
// Longer than a fall from the top of the highest course to its foot.
constexpr float kLongestFallSeconds = 8;

// Calls `each(first, last)` with the steps around the landing of every
// counted shortcut whose take-off a fall from `lastStep` left from.
template <class Each>
void ForEachShortcutLanding(int lastStep, int takeOffSteps, Each each) {
  const Stairs* stairs = Stairs::Instance();
  const Stairs_JumpLinks* links = stairs ? stairs->stairs_JumpLinks.Get() : nullptr;
  if (!links) return;
  for (const JumpLink& link : links->JumpLinks()) {
    if (lastStep < link.startStepIndex - takeOffSteps) break;
    const JumpLinkRoute* route = links->Counts(link) ? links->Route(link) : nullptr;
    if (!route || lastStep > route->takeOffStepIndex + takeOffSteps) continue;
    const int tolerance = links->heldStickLandingTolerance;
    each(std::min(route->landingStepIndex, link.endStepIndex) - tolerance,
         std::max(route->landingStepIndex, link.endStepIndex) + tolerance);
  }
}

}  // namespace

bool Character_KillInTheAir::IsStanding() const {
  const Character* c = character.Get();
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  if (!sensor || sensor->IsInTheAir()) return false;
  const Step* under = sensor->LastWalkedStep();
  return !under || body->Position_Physical().y - under->TopCenter().y <=
                       CharacterBody_GroundSensor::kStandingHeight;
}

bool Character_KillInTheAir::MayLandOn(int lastStep, int landing) const {
  if (landing < 0) return false;
  if (lastStep < 0 || landing <= lastStep + maxStepsSkippedByAFall) return true;
  bool inside = false;
  ForEachShortcutLanding(lastStep, shortcutTakeOffSteps, [&](int first, int last) {
    inside = inside || (landing >= first && landing <= last);
  });
  return inside;
}

int Character_KillInTheAir::LastStepItMayLandOn(int lastStep) const {
  if (lastStep < 0) return -1;
  int lowest = lastStep + maxStepsSkippedByAFall;
  ForEachShortcutLanding(lastStep, shortcutTakeOffSteps,
                         [&](int, int last) { lowest = std::max(lowest, last); });
  return lowest;
}

bool Character_KillInTheAir::CanStillLand() const {
  const Character* c = character.Get();
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  const Stairs* stairs = Stairs::Instance();
  const CharacterManager* tuning = CharacterManager::Instance();
  if (!body || !sensor || !stairs || !tuning || !body->rigidbodyComponent) return true;
  if (IsStanding()) return true;
  const std::vector<StepDescription>& steps = stairs->StepDescriptions();
  const Step* last = sensor->LastStoodOnStep();
  const int lastStep = last ? last->stepIndex : -1;

  const Character_Movement* movement = c->movement.Get();
  AirMotion motion;
  motion.forwardSpeed =
      tuning->moveForwardSpeed * (movement ? movement->ForwardSpeedScale() : 1.0f);
  motion.lateralSpeed = tuning->moveLeftRightSpeed;
  motion.turnSpeed = tuning->turnSpeed_inAir;
  motion.gravity = PhysicsUtility::DefaultGravity();
  AirState state;
  state.position = body->Position_Physical();
  state.verticalVelocity = body->Velocity3D().y;
  if (movement) state.heading = movement->MovementForwardDirection2D();

  // The present velocity first: a racer already on its way to a landing
  // (an opponent on a shortcut) keeps it.
  if (MayLandOn(lastStep, LandingPredictor::PredictWithVelocity(steps, state, body->Velocity2D(),
                                                                motion, landingMargin)
                              .stepIndex)) {
    return true;
  }
  // Every held stick, run as the game moves a racer (the ground sensor's
  // ray and all), so the verdict agrees with the shortcuts' own routes.
  HeldStickStart start;
  start.feet = state.position - engine::Vector3{0, motion.feetBelowBody, 0};
  start.verticalVelocity = state.verticalVelocity;
  if (movement) {
    start.movement = {movement->MovementForwardDirection2D(),
                      movement->leavingWrongWayTansitionInProgress,
                      movement->leaveWrongWayTransitionTime};
    start.forwardSpeedScale = movement->ForwardSpeedScale();
  }
  start.lastStepIndex = lastStep;
  HeldStickRunSettings settings;
  settings.feetBelowBody = motion.feetBelowBody;
  settings.landingMargin = landingMargin;
  settings.maxSeconds = kLongestFallSeconds;
  const int lowest = LastStepItMayLandOn(lastStep);
  if (lowest >= 0 && lowest < static_cast<int>(steps.size()))
    settings.giveUpBelow = steps[static_cast<size_t>(lowest)].TopCenter().y - 0.01f;
  HeldStickRunSettings exact = settings;
  exact.landingMargin = 0;
  for (float forward : kForwardFractions) {
    for (float side : kSideFractions) {
      const engine::Vector2 stick{side * maxSideStick, forward * maxForwardStick};
      const int landing =
          HeldStickRun::Run(steps, *tuning, start, stick, settings).landingStepIndex;
      if (MayLandOn(lastStep, landing)) return true;
      // The widened edge of a step it may not land on is a near miss, and
      // ends the run there: a shortcut's arc may graze a lower flight on its
      // way to the landing. The exact tops say whether it goes past.
      if (landing >= 0 && settings.landingMargin > 0 &&
          MayLandOn(lastStep,
                    HeldStickRun::Run(steps, *tuning, start, stick, exact).landingStepIndex))
        return true;
    }
  }
  return false;
}

bool Character_KillInTheAir::CheckKill(float dt) {
  Character* c = character.Get();
  const GameFramework::Game* game = GameFramework::Game::Instance();
  const CharacterBody* body = c ? c->body.Get() : nullptr;
  const CharacterBody_GroundSensor* sensor = body ? body->groundSensor.Get() : nullptr;
  if (!sensor || IsStanding()) {
    secondsInTheAir_ = 0;
    sinceCheck_ = 0;
    return false;
  }
  secondsInTheAir_ += dt;
  sinceCheck_ += dt;
  if (!game || !game->IsGameStarted() || !c->isAlive || c->hasReachedLevelEnd || onAShortcut)
    return false;
  if (secondsInTheAir_ < minSecondsInTheAir || sinceCheck_ < checkInterval) return false;
  sinceCheck_ = 0;
  const Stairs* stairs = Stairs::Instance();
  const Step* last = sensor->LastStoodOnStep();
  if (stairs && last && last->stepIndex >= stairs->StepCount() - 1 - stepsBeforeFinish)
    return false;
  if (CanStillLand()) return false;
  c->Kill();
  return true;
}

void Character_KillInTheAir::Update() { CheckKill(engine::Time::deltaTime()); }

}  // namespace Stepdash
