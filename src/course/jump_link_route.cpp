#include "course/jump_link_route.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "course/held_stick_run.h"
#include "course/landing_prediction.h"

namespace Stepdash {
namespace {

using engine::Vector2;
using engine::Vector3;

// The sticks tried: a tenth of a full stick apart, sideways from straight
// on to full towards the end step's side, forward from a third of the speed
// to full (slower never carries across a bend in the time a link falls).
constexpr int kTenths = 10;
constexpr int kSlowestForwardTenths = 3;
// A run-up longer than this many steps down the flight is a later take-off,
// not this link's.
constexpr int kMaxStepsRunDown = 5;
// Longer than the longest fall a link allows, with the run-up.
constexpr float kMaxRunSeconds = 6;

// A landing counts when the feet come down at least this far inside the
// step's top: a body on the very edge slips off it.
constexpr float kMinInnerMargin = 0.1f;
// Of the landings that count, the one furthest inside its step is kept; a
// step nearer the end step is worth this much margin a step.
constexpr float kMarginPerStepOff = 0.02f;

}  // namespace

std::optional<JumpLinkRoute> JumpLinkRoute::Find(const std::vector<StepDescription>& steps,
                                                 const CharacterManager& tuning,
                                                 const JumpLink& link, int landingTolerance) {
  const int count = static_cast<int>(steps.size());
  if (link.startStepIndex < 0 || link.endStepIndex >= count ||
      link.startStepIndex >= link.endStepIndex)
    return std::nullopt;
  landingTolerance = std::max(0, landingTolerance);
  const StepDescription& first = steps[static_cast<size_t>(link.startStepIndex)];
  const Vector3 target = steps[static_cast<size_t>(link.endStepIndex)].TopCenter();
  const int lowestLanding = std::min(count - 1, link.endStepIndex + landingTolerance);
  const HeldStickStart start = HeldStickRun::OnStep(steps, link.startStepIndex);
  HeldStickRunSettings settings;
  settings.maxSeconds = kMaxRunSeconds;
  settings.maxStepsRunDown = kMaxStepsRunDown;
  // Below the lowest landing allowed nothing counts any more.
  settings.giveUpBelow = steps[static_cast<size_t>(lowestLanding)].TopCenter().y - 0.01f;
  // A link crosses the inside of a bend, so only sideways sticks towards the
  // end step can carry a racer there.
  const Vector3 across = target - first.TopCenter();
  const float side = first.right.x * across.x + first.right.z * across.z < 0 ? -1.0f : 1.0f;

  bool found = false;
  Vector2 bestStick;
  float bestScore = 0;
  for (int f = kSlowestForwardTenths; f <= kTenths; ++f) {
    for (int s = 0; s <= kTenths; ++s) {
      const Vector2 stick{side * static_cast<float>(s) / kTenths, static_cast<float>(f) / kTenths};
      // A finger's stick never reaches past the full length.
      if (stick.sqrMagnitude() > 1.0001f) continue;
      const HeldStickOutcome run = HeldStickRun::Run(steps, tuning, start, stick, settings);
      if (run.landingStepIndex < 0) continue;
      const int stepsOff = std::abs(run.landingStepIndex - link.endStepIndex);
      if (stepsOff > landingTolerance) continue;
      const float margin = LandingPredictor::InnerMargin(
          steps[static_cast<size_t>(run.landingStepIndex)], run.landingPoint);
      if (margin < kMinInnerMargin) continue;
      const float score = margin - kMarginPerStepOff * static_cast<float>(stepsOff);
      if (found && score <= bestScore) continue;
      found = true;
      bestStick = stick;
      bestScore = score;
    }
  }
  if (!found) return std::nullopt;

  // The stick kept, once more for its arc.
  JumpLinkRoute route;
  const HeldStickOutcome run =
      HeldStickRun::Run(steps, tuning, start, bestStick, settings, &route.arc);
  route.link = link;
  route.stick = bestStick;
  route.takeOffStepIndex = run.takeOffStepIndex;
  route.landingStepIndex = run.landingStepIndex;
  route.takeOffPoint = run.takeOffPoint;
  route.landingPoint = run.landingPoint;
  route.airSeconds = run.seconds - run.takeOffSeconds;
  return route;
}

}  // namespace Stepdash
