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
  Search search(steps, tuning, link, landingTolerance);
  while (!search.Advance(kTenths * kTenths)) {
  }
  return search.Result();
}

JumpLinkRoute::Search::Search(const std::vector<StepDescription>& steps,
                              const CharacterManager& tuning, const JumpLink& link,
                              int landingTolerance)
    : steps_(&steps),
      tuning_(&tuning),
      link_(link),
      landingTolerance_(std::max(0, landingTolerance)),
      forward_(kSlowestForwardTenths) {
  const int count = static_cast<int>(steps.size());
  if (link.startStepIndex < 0 || link.endStepIndex >= count ||
      link.startStepIndex >= link.endStepIndex) {
    done_ = true;
    return;
  }
  const StepDescription& first = steps[static_cast<size_t>(link.startStepIndex)];
  const Vector3 target = steps[static_cast<size_t>(link.endStepIndex)].TopCenter();
  const int lowestLanding = std::min(count - 1, link.endStepIndex + landingTolerance_);
  start_ = HeldStickRun::OnStep(steps, link.startStepIndex);
  settings_.maxSeconds = kMaxRunSeconds;
  settings_.maxStepsRunDown = kMaxStepsRunDown;
  // Below the lowest landing allowed nothing counts any more.
  settings_.giveUpBelow = steps[static_cast<size_t>(lowestLanding)].TopCenter().y - 0.01f;
  // A link crosses the inside of a bend, so only sideways sticks towards the
  // end step can carry a racer there.
  const Vector3 across = target - first.TopCenter();
  side_ = first.right.x * across.x + first.right.z * across.z < 0 ? -1.0f : 1.0f;
}

bool JumpLinkRoute::Search::Advance(int sticks) {
  const std::vector<StepDescription>& steps = *steps_;
  for (int tried = 0; !done_ && tried < std::max(1, sticks);) {
    const Vector2 stick{side_ * static_cast<float>(sideways_) / kTenths,
                        static_cast<float>(forward_) / kTenths};
    if (++sideways_ > kTenths) {
      sideways_ = 0;
      done_ = ++forward_ > kTenths;
    }
    // A finger's stick never reaches past the full length.
    if (stick.sqrMagnitude() > 1.0001f) continue;
    ++tried;
    const HeldStickOutcome run = HeldStickRun::Run(steps, *tuning_, start_, stick, settings_);
    if (run.landingStepIndex < 0) continue;
    const int stepsOff = std::abs(run.landingStepIndex - link_.endStepIndex);
    if (stepsOff > landingTolerance_) continue;
    const float margin = LandingPredictor::InnerMargin(
        steps[static_cast<size_t>(run.landingStepIndex)], run.landingPoint);
    if (margin < kMinInnerMargin) continue;
    const float score = margin - kMarginPerStepOff * static_cast<float>(stepsOff);
    if (found_ && score <= bestScore_) continue;
    found_ = true;
    bestStick_ = stick;
    bestScore_ = score;
  }
  return done_;
}

std::optional<JumpLinkRoute> JumpLinkRoute::Search::Result() const {
  if (!done_ || !found_) return std::nullopt;
  // The stick kept, once more for its arc.
  JumpLinkRoute route;
  const HeldStickOutcome run =
      HeldStickRun::Run(*steps_, *tuning_, start_, bestStick_, settings_, &route.arc);
  route.link = link_;
  route.stick = bestStick_;
  route.takeOffStepIndex = run.takeOffStepIndex;
  route.landingStepIndex = run.landingStepIndex;
  route.takeOffPoint = run.takeOffPoint;
  route.landingPoint = run.landingPoint;
  route.airSeconds = run.seconds - run.takeOffSeconds;
  return route;
}

}  // namespace Stepdash
