#pragma once

#include <vector>

#include "characters/character_movement_step.h"
#include "course/step_description.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class CharacterManager;

/// Where a racer is when a held-stick run starts.
struct HeldStickStart {
  /// The racer's feet (the body's centre less `feetBelowBody`).
  engine::Vector3 feet;
  /// Vertical speed, negative while falling; ignored while on a step.
  float verticalVelocity = 0;
  /// Heading and wrong-way ramp, as the movement carries them.
  MovementStepState movement;
  /// Multiplier of the forward speed (the boost's).
  float forwardSpeedScale = 1;
  /// The step the feet stand on; -1 while in the air.
  int stepIndex = -1;
  /// In the air: the step it last stood on (-1: none).
  int lastStepIndex = -1;
  /// In the air: the step the ground sensor still holds (it keeps one while
  /// the body is above that step's middle, so a racer just off an edge still
  /// steers by the path); -1 when the sensor already says "in the air".
  int sensedStepIndex = -1;
};

/// How a held-stick run is measured.
struct HeldStickRunSettings {
  /// Seconds per step: the physics step, so the run follows the game's.
  float timeStep = 0.02f;
  /// The run gives up after this long.
  float maxSeconds = 6;
  /// Widening of every step's top on each side when coming down on it.
  float landingMargin = 0;
  /// Height of the body's centre above the feet.
  float feetBelowBody = 0.5f;
  /// A coming-down this few steps past the step left is running down the
  /// flight, not a landing: the run goes on from there.
  int stepsDownTheFlight = 2;
  /// The run ends, without a landing, once the racer stands this many steps
  /// past the one it started on (negative: never): a look-ahead for one
  /// take-off does not follow a racer that runs on down the flight.
  int maxStepsRunDown = -1;
  /// The run ends where the feet pass below this height (no landing; the
  /// outcome's `landingPoint` is where they passed it): a look-ahead that
  /// only cares about landings above it stops early.
  float giveUpBelow = -1e30f;
};

/// What one held stick leads to.
struct HeldStickOutcome {
  /// The step the racer comes down on once it has left the stairs; -1 when
  /// it falls past every step, or is still running when the time is up.
  int landingStepIndex = -1;
  /// The last step stood on before the racer left the stairs (-1: it was
  /// already in the air).
  int takeOffStepIndex = -1;
  /// The racer left the stairs during the run (or started off them).
  bool leftTheStairs = false;
  /// The feet where they left the last step's top: on its edge.
  engine::Vector3 takeOffPoint;
  /// The feet where they came down (or where the run ended).
  engine::Vector3 landingPoint;
  /// Seconds from the start to the landing (or to the end of the run).
  float seconds = 0;
  /// Seconds from the start to leaving the stairs (0 when it started off them).
  float takeOffSeconds = 0;
};

/// Plays a racer forward with one stick held, physics step by physics step:
/// the movement's own `StepMovement` sets its horizontal velocity (with the
/// path's rules while the ground sensor would hold a step: the one under
/// the body within its ray, or the one it kept while the body is above
/// that step's middle; with the air's otherwise), gravity pulls it down
/// once it is off the steps' tops, and the first top its feet come down on
/// away from the flight it left is the landing.
///
/// The jump links are kept by it (a link counts only when a held stick run
/// from its start step lands on its end step), the bot finger decides with
/// it whether a link's take-off lands, and the drawn arcs are its paths.
class HeldStickRun {
 public:
  /// Runs `stick` from `start`. With `path`, the feet at every step from
  /// the moment they leave the stairs are appended to it.
  static HeldStickOutcome Run(const std::vector<StepDescription>& steps,
                              const CharacterManager& tuning, const HeldStickStart& start,
                              engine::Vector2 stick, const HeldStickRunSettings& settings,
                              std::vector<engine::Vector3>* path = nullptr);

  /// A racer standing at the middle of step `stepIndex`'s top, heading
  /// down the path.
  static HeldStickStart OnStep(const std::vector<StepDescription>& steps, int stepIndex);
};

}  // namespace Stepdash
