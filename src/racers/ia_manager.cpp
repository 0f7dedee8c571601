#include "racers/ia_manager.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Stepdash {
namespace {

// A designer range the wrong way round has no value to give; a value from
// it would hide the mistake behind a plausible number. Its draw is still
// taken, so one bad range does not shift every later draw of the race.
float DrawInRange(float min, float max, float fallback, const char* name) {
  const float drawn = engine::Random::Range(min, max);
  if (!(min <= max) || !std::isfinite(min) || !std::isfinite(max)) {
    engine::Log::Warning(std::string("IAManager : DrawSkills : empty range for ") + name +
                         ", keeping " + std::to_string(fallback));
    return fallback;
  }
  return drawn;
}

}  // namespace

IASkills IAManager::DrawSkills(const IASkills& fallback) const {
  IASkills skills;
  skills.stickToPathStrength = DrawInRange(stickToPathStrength_Min, stickToPathStrength_Max,
                                           fallback.stickToPathStrength, "stickToPathStrength");
  skills.turnStrength =
      DrawInRange(turnStrength_Min, turnStrength_Max, fallback.turnStrength, "turnStrength");
  skills.targetOffsetFromPathInStepWidthPercent = DrawInRange(
      targetOffsetFromPathInStepWidthPercent_Min, targetOffsetFromPathInStepWidthPercent_Max,
      fallback.targetOffsetFromPathInStepWidthPercent, "targetOffsetFromPathInStepWidthPercent");
  skills.forwardSpeedPercent = DrawInRange(forwardSpeedPercent_Min, forwardSpeedPercent_Max,
                                           fallback.forwardSpeedPercent, "forwardSpeedPercent");
  skills.jumpProbability = jumpProbabilityCurve.Evaluate(engine::Random::value());
  return skills;
}

}  // namespace Stepdash
