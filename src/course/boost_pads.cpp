/*
 * Builds the list of pad poses by running the shared row layout with this component's tuning.
 */
#include "course/boost_pads.h"

#include "course/stairs.h"
#include "engine/core/log.h"

namespace Stepdash {

void BoostPads::GenerateBoostPads() {
  // Set even if the stairs turn out to be missing: Awake then does not try again, and the list
  // stays empty until this is called directly.
  boostPadsGenerated = true;
  boostPadDescriptions.clear();
  const Stairs* source = stairs.Get();
  if (!source) {
    engine::Log::Warning("BoostPads : GenerateBoostPads : no stairs set");
    return;
  }
  BoostPadRowLayout layout;
  layout.startSeedOffset = 0;
  layout.spacingMin = spacingBetweenBoost_min;
  layout.spacingMax = spacingBetweenBoost_max;
  layout.lengthMin = boostLength_min;
  layout.lengthMax = boostLength_max;
  // Points at this component's own curve, which is fine because the layout struct is used only
  // within this call.
  layout.lengthProbabilityCurve = &boostLength_probabilityCurve;
  layout.offsetXInStepWidthPercentMax = offsetX_InStepWidthPercent_Max;
  layout.offsetYInStepHeightPercent = offsetY_InStepHeightPercent;
  LayOutBoostPadRows(*source, layout,
                     [this](const engine::Vector3& position, const engine::Quaternion& rotation) {
                       boostPadDescriptions.push_back(BoostPadDescription{position, rotation});
                     });
}

void BoostPads::Awake() {
  // A list generated before Awake is kept.
  if (!boostPadsGenerated) GenerateBoostPads();
}

}  // namespace Stepdash
