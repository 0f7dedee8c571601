#include "course/held_stick_run.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "course/landing_prediction.h"
#include "course/physics_utility.h"

namespace Stepdash {
namespace {

using engine::Vector2;
using engine::Vector3;

Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

// A racer runs down a flight one step height at a time: the next step's
// top may lie this many step heights below the feet and still carry them.
constexpr float kStepDownHeights = 1.5f;
// Steps behind the one stood on that may carry the feet (a racer sliding
// back across an edge).
constexpr int kStepsBack = 1;

// The step carrying the feet after a move on the ground: the highest top
// under them near the one they were on, no higher than the feet and at most
// a step down; -1 when the feet have run off the edge.
int StepUnder(const std::vector<StepDescription>& steps, int current, const Vector3& feet,
              int stepsDown) {
  const int count = static_cast<int>(steps.size());
  const float reach = steps[static_cast<size_t>(current)].size.y * kStepDownHeights;
  int best = -1;
  float bestTop = 0;
  for (int i = std::max(0, current - kStepsBack); i <= std::min(count - 1, current + stepsDown);
       ++i) {
    const StepDescription& step = steps[static_cast<size_t>(i)];
    const float top = step.TopCenter().y;
    if (top > feet.y + 1e-3f || top < feet.y - reach) continue;
    if (!LandingPredictor::IsOverStep(step, feet, 0)) continue;
    if (best < 0 || top > bestTop) {
      best = i;
      bestTop = top;
    }
  }
  return best;
}

// The step a downward ray from the body finds within `length`: the highest
// top under it, as the ground sensor's ray hits it; -1 when none.
int StepUnderRay(const std::vector<StepDescription>& steps, const Vector3& body, float length) {
  const int count = static_cast<int>(steps.size());
  for (int i = LandingPredictor::FirstStepAtOrBelow(steps, body.y); i < count; ++i) {
    const StepDescription& step = steps[static_cast<size_t>(i)];
    if (step.TopCenter().y < body.y - length) break;
    if (LandingPredictor::IsOverStep(step, body, 0)) return i;
  }
  return -1;
}

// The first step whose top the feet pass down through between `from` and
// `to` while over it; -1 when none. `crossing` is where they meet it.
int TopCrossed(const std::vector<StepDescription>& steps, const Vector3& from, const Vector3& to,
               float margin, Vector3* crossing) {
  const int count = static_cast<int>(steps.size());
  for (int i = LandingPredictor::FirstStepAtOrBelow(steps, from.y); i < count; ++i) {
    const float top = steps[static_cast<size_t>(i)].TopCenter().y;
    if (top < to.y) break;
    const float f = from.y > to.y ? (from.y - top) / (from.y - to.y) : 1.0f;
    const Vector3 at = Vector3::Lerp(from, to, f);
    if (LandingPredictor::IsOverStep(steps[static_cast<size_t>(i)], at, margin)) {
      *crossing = at;
      return i;
    }
  }
  return -1;
}

}  // namespace

HeldStickStart HeldStickRun::OnStep(const std::vector<StepDescription>& steps, int stepIndex) {
  HeldStickStart start;
  if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return start;
  const StepDescription& step = steps[static_cast<size_t>(stepIndex)];
  start.feet = step.TopCenter();
  start.movement.forwardDirection = Flat(step.forward).normalized();
  start.stepIndex = stepIndex;
  start.lastStepIndex = stepIndex;
  return start;
}

HeldStickOutcome HeldStickRun::Run(const std::vector<StepDescription>& steps,
                                   const CharacterManager& tuning, const HeldStickStart& start,
                                   Vector2 stick, const HeldStickRunSettings& settings,
                                   std::vector<Vector3>* path) {
  HeldStickOutcome out;
  out.landingPoint = start.feet;
  const int count = static_cast<int>(steps.size());
  if (count == 0) return out;
  const float dt = settings.timeStep > 0 ? settings.timeStep : 0.02f;
  const float gravity = PhysicsUtility::DefaultGravity();
  const float lowestTop = steps.back().TopCenter().y;

  Vector3 feet = start.feet;
  MovementStepState movement = start.movement;
  int onStep = start.stepIndex >= 0 && start.stepIndex < count ? start.stepIndex : -1;
  int lastStep = onStep >= 0 ? onStep : std::clamp(start.lastStepIndex, -1, count - 1);
  float vy = onStep >= 0 ? 0 : start.verticalVelocity;
  // The path holds the last flight only: a hop down the flight starts it again.
  const size_t pathStart = path ? path->size() : 0;
  if (onStep < 0) {
    out.leftTheStairs = true;
    out.takeOffPoint = feet;
    if (path) path->push_back(feet);
  }

  const float threshold = tuning.inTheAir_DistanceFromGroundTreshold;
  // The step the ground sensor holds (its ray's, or the one it kept while
  // the body is still above that step's middle); -1 while it says "in the
  // air". The steering follows the path's rules while it holds one.
  int sensed = onStep >= 0 ? onStep : std::clamp(start.sensedStepIndex, -1, count - 1);
  const int maxSteps = static_cast<int>(settings.maxSeconds / dt);
  for (int n = 0; n < maxSteps; ++n) {
    const Vector3 body{feet.x, feet.y + settings.feetBelowBody, feet.z};
    if (onStep >= 0) {
      sensed = onStep;
    } else if (const int hit = StepUnderRay(steps, body, threshold); hit >= 0) {
      sensed = hit;
    } else if (sensed >= 0) {
      const float above = body.y - steps[static_cast<size_t>(sensed)].center.y;
      if (above <= 0 || above > threshold) sensed = -1;
    }
    MovementStepInput in;
    in.stick = stick;
    in.forwardSpeedScale = start.forwardSpeedScale;
    in.inTheAir = sensed < 0;
    if (sensed >= 0) in.pathForward = Flat(steps[static_cast<size_t>(sensed)].forward).normalized();
    in.dt = dt;
    const MovementStepResult step = StepMovement(tuning, movement, in);
    movement = step.state;
    out.seconds += dt;

    if (onStep >= 0) {
      Vector3 next{feet.x + step.velocity.x * dt, feet.y, feet.z + step.velocity.y * dt};
      const int carrying = StepUnder(steps, onStep, next, settings.stepsDownTheFlight);
      if (carrying >= 0) {
        if (settings.maxStepsRunDown >= 0 && start.stepIndex >= 0 &&
            carrying > start.stepIndex + settings.maxStepsRunDown)
          break;
        next.y = steps[static_cast<size_t>(carrying)].TopCenter().y;
        onStep = lastStep = carrying;
        feet = next;
        continue;
      }
      // Off the edge: it falls from rest from here on.
      out.leftTheStairs = true;
      out.takeOffStepIndex = onStep;
      out.takeOffPoint = next;
      out.takeOffSeconds = out.seconds;
      onStep = -1;
      vy = 0;
      feet = next;
      if (path) path->push_back(feet);
      continue;
    }

    if (feet.y < lowestTop) break;
    // Gravity first, then the move: the physics world's own order.
    vy -= gravity * dt;
    const Vector3 next{feet.x + step.velocity.x * dt, feet.y + vy * dt,
                       feet.z + step.velocity.y * dt};
    if (path) path->push_back(next);
    Vector3 crossing;
    int down = TopCrossed(steps, feet, next, settings.landingMargin, &crossing);
    if (down >= 0 && steps[static_cast<size_t>(down)].TopCenter().y < settings.giveUpBelow)
      down = -1;
    if (down < 0) {
      if (next.y < settings.giveUpBelow) {
        // Where the feet pass the height given up at, for a caller that
        // measures how near that comes to a step.
        const float f = (feet.y - settings.giveUpBelow) / (feet.y - next.y);
        out.landingPoint = Vector3::Lerp(feet, next, f);
        out.seconds -= dt * (1 - f);
        if (path) path->back() = out.landingPoint;
        return out;
      }
      feet = next;
      continue;
    }
    // A hop down the same flight is running on; anything else is the landing.
    if (lastStep >= 0 && down >= lastStep - kStepsBack &&
        down <= lastStep + settings.stepsDownTheFlight && out.takeOffStepIndex >= 0) {
      onStep = lastStep = down;
      feet = crossing;
      if (path) path->resize(pathStart);
      continue;
    }
    out.landingStepIndex = down;
    out.landingPoint = crossing;
    out.seconds -= dt * (next.y < feet.y ? (crossing.y - next.y) / (feet.y - next.y) : 0.0f);
    if (path) path->back() = crossing;
    return out;
  }
  out.landingPoint = feet;
  return out;
}

}  // namespace Stepdash
