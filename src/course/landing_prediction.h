#pragma once

#include <vector>

#include "course/step_description.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Stepdash {

/// How a racer moves while it is in the air, on the flat model the movement
/// itself follows: the stick turns the heading at the air turn rate, the
/// horizontal velocity is the heading times the forward part plus its right
/// times the sideways part, and gravity alone acts on the vertical.
struct AirMotion {
  /// Forward speed at a forward stick of 1 (the tuning's speed times the
  /// racer's boost scale).
  float forwardSpeed = 6;
  /// Sideways speed at a sideways stick of 1.
  float lateralSpeed = 3;
  /// Heading turn in degrees per second at a sideways stick of 1.
  float turnSpeed = 25;
  /// Magnitude of the downward acceleration.
  float gravity = 9.81f;
  /// Height of the body's centre above the racer's feet.
  float feetBelowBody = 0.5f;
  /// Seconds per integration step.
  float timeStep = 0.04f;
};

/// Where a racer in the air is now.
struct AirState {
  /// The body's centre.
  engine::Vector3 position;
  /// Vertical speed, negative while falling.
  float verticalVelocity = 0;
  /// Unit heading on the horizontal plane (x, z).
  engine::Vector2 heading{0, 1};
};

/// What one held input leads to.
struct LandingPrediction {
  /// Index of the first step whose top the feet come down on; -1 when the
  /// racer falls past every step.
  int stepIndex = -1;
  /// Seconds from now until that landing (or until the fall passes the last
  /// step's top).
  float seconds = 0;
  /// The body's centre at that moment.
  engine::Vector3 position;
};

/// Ballistic look-ahead over the staircase's steps: shared by the rule that
/// ends a fall with nothing left to land on, the bot finger deciding on a
/// shortcut and the drawn arcs of the jump links.
class LandingPredictor {
 public:
  /// The first step `state` comes down on while `stick` is held. `margin`
  /// widens every step's top face on each side (a body is not a point, and a
  /// toe on the edge still lands). With `path`, the body's centre at every
  /// integration step is appended to it.
  static LandingPrediction PredictWithStick(const std::vector<StepDescription>& steps,
                                            const AirState& state, engine::Vector2 stick,
                                            const AirMotion& motion, float margin,
                                            std::vector<engine::Vector3>* path = nullptr);

  /// The same with a horizontal velocity that does not change (no steering).
  static LandingPrediction PredictWithVelocity(const std::vector<StepDescription>& steps,
                                               const AirState& state,
                                               engine::Vector2 horizontalVelocity,
                                               const AirMotion& motion, float margin);

  /// Whether the top face of `step`, widened by `margin`, lies under the
  /// horizontal point (x, z) of `point`.
  static bool IsOverStep(const StepDescription& step, const engine::Vector3& point, float margin);

  /// How far inside the top face of `step` the horizontal point (x, z) of
  /// `point` lies: the smaller distance to its side and its front or back
  /// edge, negative outside.
  static float InnerMargin(const StepDescription& step, const engine::Vector3& point);

  /// Index of the first step whose top is at or below `y` (the step count
  /// when there is none): the staircase only goes down, so the tops never
  /// rise with the index.
  static int FirstStepAtOrBelow(const std::vector<StepDescription>& steps, float y);
};

}  // namespace Stepdash
