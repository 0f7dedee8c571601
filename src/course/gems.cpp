/*
 * Fills the gem list by running the shared pad-row layout over the staircase with this component's
 * own tuning. Awake does so only when no list is stored yet.
 */
#include "course/gems.h"

#include "course/boost_pad_layout.h"
#include "course/stairs.h"
#include "engine/core/log.h"

namespace Stepdash {

void Gems::GenerateGems() {
  // Set before the stairs are checked, so a run without stairs also counts as computed and Awake
  // will not repeat it; a direct call still recomputes.
  boostPadsGenerated = true;
  gemDescriptions.clear();
  const Stairs* source = stairs.Get();
  if (!source) {
    engine::Log::Warning("Gems : GenerateGems : no stairs set");
    return;
  }
  BoostPadRowLayout layout;
  layout.startSeedOffset = startSeedOffset;
  layout.spacingMin = spacingBetweenGem_min;
  layout.spacingMax = spacingBetweenGem_max;
  layout.lengthMin = gemTrailLength_min;
  layout.lengthMax = gemTrailLength_max;
  // Passed by address: the layout borrows this component's curve for the length of the call.
  layout.lengthProbabilityCurve = &gemTrailLength_probabilityCurve;
  layout.offsetXInStepWidthPercentMax = offsetX_InStepWidthPercent_Max;
  layout.offsetYInStepHeightPercent = offsetY_InStepHeightPercent;
  LayOutBoostPadRows(*source, layout,
                     [this](const engine::Vector3& position, const engine::Quaternion& rotation) {
                       gemDescriptions.push_back(GemDescription{position, rotation});
                     });
}

void Gems::Awake() {
  if (!boostPadsGenerated) GenerateGems();
}

}  // namespace Stepdash
