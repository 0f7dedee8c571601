/*
 * Walks down the staircase from step 0, alternating a gap with a row of items, and reports each
 * item's pose through a callback. The draws are made between seeding and clearing the shared
 * random generator, so `append` must not draw from it or the later rows would change.
 */
#include "course/boost_pad_layout.h"

#include <cmath>
#include <vector>

#include "course/stairs.h"
#include "course/stairs_generator_manager.h"
#include "engine/core/random.h"

namespace Stepdash {

using engine::Quaternion;
using engine::Vector3;

void LayOutBoostPadRows(const Stairs& stairs, const BoostPadRowLayout& layout,
                        const std::function<void(const Vector3&, const Quaternion&)>& append) {
  StairsGeneratorManager::SetRandomSeedToGeneratorSeed(layout.startSeedOffset);
  const std::vector<StepDescription>& steps = stairs.StepDescriptions();
  // Wide, so a huge designer gap cannot wrap the step index around.
  const long long count = static_cast<long long>(steps.size());
  // Every item lies flat on the slope: local forward runs down one step.
  const Quaternion tilt = Quaternion::FromToRotation(
      Vector3(0, 0, 1), Vector3(0, -stairs.stepHeight, stairs.stepSpacing));
  long long b = 0;
  while (b < count) {
    // All three draws come before any test, so a skipped row uses up as many numbers as a placed
    // one.
    const float u = engine::Random::value();
    const float w = engine::Random::value();
    const int lane = engine::Random::Range(-1, 2);
    const float curved =
        layout.lengthProbabilityCurve ? layout.lengthProbabilityCurve->Evaluate(w) : w;
    const long long gap = static_cast<long long>(
        std::floor(static_cast<float>(layout.spacingMin) +
                   static_cast<float>(layout.spacingMax - layout.spacingMin) * u));
    const long long length = static_cast<long long>(
        std::floor(static_cast<float>(layout.lengthMin) +
                   static_cast<float>(layout.lengthMax - layout.lengthMin) * curved));
    // Moves on by at least one step, which keeps the loop finite even for a zero or negative gap.
    // With the default ranges and both fractions at 0.5, the gap is 20 and the length 6: the first
    // row covers steps 20 to 25 and the next gap counts from 26.
    b += gap < 2 ? 1 : gap;
    if (length < 1 || b >= count) continue;

    // With a step width of 4 and a fraction of 0.5, the outer lanes lie 1 to either side and lane
    // 0 in the middle.
    const float side =
        layout.offsetXInStepWidthPercentMax * static_cast<float>(lane) * stairs.stepWidth * 0.5f;
    const float lift = layout.offsetYInStepHeightPercent * stairs.stepHeight;
    long long placed = 0;
    for (; placed < length && b + placed < count; ++placed) {
      const StepDescription& d = steps[static_cast<size_t>(b + placed)];
      const Vector3 position = d.TopCenter() + d.right.normalized() * side + d.up * lift;
      append(position, d.rotation * tilt);
    }
    b += placed;
  }
  StairsGeneratorManager::ClearRandomSeed();
}

}  // namespace Stepdash
