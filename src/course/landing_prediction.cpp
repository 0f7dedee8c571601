/*
 * Steps a racer's fall forward in fixed time slices until its feet cross a top they are over, or
 * drop below the last one. Both public predictions only fill in a Steering, by stick or by fixed
 * velocity, and hand over to the one Predict loop. That loop finds the tops by height and then
 * tests the spot, so the steps must come ordered from highest to lowest.
 */
#include "course/landing_prediction.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace Stepdash {
namespace {

using engine::Vector2;
using engine::Vector3;

// The racer's horizontal velocity for one integration step: the held stick
// through the movement's rules, or a fixed velocity.
struct Steering {
  bool useStick = true;
  Vector2 stick;
  Vector2 velocity;
};

bool OverStep(const StepDescription& step, const Vector3& point, float margin) {
  const Vector3 offset = point - step.center;
  const float along = Vector3::Dot(offset, step.forward);
  const float across = Vector3::Dot(offset, step.right);
  return std::fabs(along) <= step.size.z * 0.5f + margin &&
         std::fabs(across) <= step.size.x * 0.5f + margin;
}

LandingPrediction Predict(const std::vector<StepDescription>& steps, const AirState& state,
                          const Steering& steering, const AirMotion& motion, float margin,
                          std::vector<Vector3>* path) {
  LandingPrediction result;
  result.position = state.position;
  if (steps.empty()) return result;
  const float dt = motion.timeStep > 0 ? motion.timeStep : 0.04f;
  const float lowestTop = steps.back().TopCenter().y;
  // The turn of one integration step, as the movement turns its heading.
  const float turn = steering.stick.x * motion.turnSpeed * dt * engine::Mathf::Deg2Rad;
  // The stick is held throughout, so one rotation serves every slice: full sideways at 25 degrees
  // a second and 0.04 seconds turns 1 degree a slice.
  const float cosTurn = std::cos(turn);
  const float sinTurn = std::sin(turn);

  Vector3 position = state.position;
  float vy = state.verticalVelocity;
  // A zero heading has no direction to normalize, so +z stands in.
  Vector2 heading = state.heading.sqrMagnitude() > 0 ? state.heading.normalized() : Vector2{0, 1};
  float seconds = 0;
  if (path) path->push_back(position);
  // A fall can last no longer than this from the highest possible start; the
  // bound only guards a zero gravity.
  const int maxSteps = static_cast<int>(30.0f / dt);
  for (int n = 0; n < maxSteps; ++n) {
    const float feet0 = position.y - motion.feetBelowBody;
    // Feet under the last top can meet no other, so the prediction ends with stepIndex still -1.
    if (feet0 < lowestTop) break;
    Vector2 horizontal = steering.velocity;
    if (steering.useStick) {
      // Both components are worked out from the old heading before it is replaced; a positive turn
      // swings it towards its right.
      heading = {heading.x * cosTurn + heading.y * sinTurn,
                 heading.y * cosTurn - heading.x * sinTurn};
      const Vector2 right{heading.y, -heading.x};
      horizontal = right * (steering.stick.x * motion.lateralSpeed) +
                   heading * (steering.stick.y * motion.forwardSpeed);
    }
    // Gravity first, then the move: the physics world's own order.
    vy -= motion.gravity * dt;
    const Vector3 next{position.x + horizontal.x * dt, position.y + vy * dt,
                       position.z + horizontal.y * dt};
    seconds += dt;
    // Added before the landing test, so on a landing the path's last point lies at or past the
    // crossing.
    if (path) path->push_back(next);
    const float feet1 = next.y - motion.feetBelowBody;
    // The tops the feet pass through in this step, highest first.
    for (int i = LandingPredictor::FirstStepAtOrBelow(steps, feet0);
         i < static_cast<int>(steps.size()); ++i) {
      const float top = steps[static_cast<size_t>(i)].TopCenter().y;
      // A rising racer stops here at once: the tops looked up lie no higher than feet0, which is
      // then below feet1.
      if (top < feet1) break;
      // Feet going from 2.0 to 1.6 past a top at 1.9 give f = 0.25, so with dt 0.04 only 0.01 of
      // this slice counts towards the seconds.
      const float f = feet0 > feet1 ? (feet0 - top) / (feet0 - feet1) : 1.0f;
      const Vector3 crossing = Vector3::Lerp(position, next, f);
      if (OverStep(steps[static_cast<size_t>(i)], crossing, margin)) {
        result.stepIndex = i;
        result.seconds = seconds - dt * (1 - f);
        result.position = crossing;
        return result;
      }
    }
    position = next;
  }
  result.seconds = seconds;
  result.position = position;
  return result;
}

}  // namespace

int LandingPredictor::FirstStepAtOrBelow(const std::vector<StepDescription>& steps, float y) {
  // The binary search holds only while tops never rise with the index; tops 3, 2, 1 give 1 for y =
  // 2 and 3 for y = 0.5.
  const auto it = std::partition_point(
      steps.begin(), steps.end(), [y](const StepDescription& s) { return s.TopCenter().y > y; });
  return static_cast<int>(it - steps.begin());
}

float LandingPredictor::InnerMargin(const StepDescription& step, const Vector3& point) {
  const Vector3 offset = point - step.center;
  const float along = Vector3::Dot(offset, step.forward);
  const float across = Vector3::Dot(offset, step.right);
  // A step 4 wide and 2 deep, met 1.5 to the side and 0.2 ahead of its centre, gives min(0.8, 0.5)
  // = 0.5.
  return std::min(step.size.z * 0.5f - std::fabs(along), step.size.x * 0.5f - std::fabs(across));
}

bool LandingPredictor::IsOverStep(const StepDescription& step, const Vector3& point, float margin) {
  return OverStep(step, point, margin);
}

LandingPrediction LandingPredictor::PredictWithStick(const std::vector<StepDescription>& steps,
                                                     const AirState& state, Vector2 stick,
                                                     const AirMotion& motion, float margin,
                                                     std::vector<Vector3>* path) {
  Steering steering;
  steering.stick = stick;
  return Predict(steps, state, steering, motion, margin, path);
}

LandingPrediction LandingPredictor::PredictWithVelocity(const std::vector<StepDescription>& steps,
                                                        const AirState& state,
                                                        Vector2 horizontalVelocity,
                                                        const AirMotion& motion, float margin) {
  Steering steering;
  steering.useStick = false;
  steering.velocity = horizontalVelocity;
  return Predict(steps, state, steering, motion, margin, nullptr);
}

}  // namespace Stepdash
