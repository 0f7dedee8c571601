#pragma once

#include <functional>

#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class Stairs;

/// The tuning of rows laid down the staircase in one of three lanes: the
/// boost pads use it, and the gem trails reuse it with their own values.
struct BoostPadRowLayout {
  /// Added to the staircase's seed for these draws.
  int startSeedOffset = 0;
  int spacingMin = 10;
  int spacingMax = 30;
  int lengthMin = 3;
  int lengthMax = 9;
  /// Maps the uniform length draw to the fraction of the length range.
  const engine::AnimationCurve* lengthProbabilityCurve = nullptr;
  /// Sideways offset of the outer lanes, as a fraction of half the step width.
  float offsetXInStepWidthPercentMax = 0.5f;
  /// Lift above the step's top face, as a fraction of the step height.
  float offsetYInStepHeightPercent = 1;
};

/// Lays rows down `stairs` from the level seed (plus the offset) and hands
/// each placed item, in path order, to `append`. Each row draws, in this
/// order, the gap, the length and the lane, also when it is skipped, so a
/// level always gets the same rows; a row runs over consecutive steps and is
/// cut at the last step. The global generator is re-seeded from the clock
/// afterwards.
void LayOutBoostPadRows(
    const Stairs& stairs, const BoostPadRowLayout& layout,
    const std::function<void(const engine::Vector3&, const engine::Quaternion&)>& append);

}  // namespace Stepdash
