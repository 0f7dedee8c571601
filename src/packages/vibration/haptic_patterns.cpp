/*
 * Turns a haptic pattern into a name and a list of pulses and hands both to the engine's
 * vibration. The two switches cover the same enum and must be extended together; a value without a
 * case gives "Unknown" and an empty list, which PlayPattern answers with a warning.
 */
#include "packages/vibration/haptic_patterns.h"

#include "engine/core/log.h"

namespace packages::vibration {
namespace {

using Pulses = std::vector<engine::VibrationPulse>;

// clang-format off
const Pulses kSelection{{0.35f, 10}};
const Pulses kLight{{0.45f, 15}};
const Pulses kMedium{{0.70f, 20}};
const Pulses kHeavy{{1.00f, 30}};
// A pulse of strength 0 is a pause: a tap of 15, a rest of 60, then a stronger tap of 25, 100 in
// all.
const Pulses kSuccess{{0.50f, 15}, {0, 60}, {0.90f, 25}};
const Pulses kWarning{{0.90f, 25}, {0, 80}, {0.50f, 15}};
const Pulses kFailure{{0.80f, 25}, {0, 50}, {0.80f, 25}, {0, 50}, {1.00f, 40}};
const Pulses kNothing{};
// clang-format on

}  // namespace

const char* PatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection:
      return "Selection";
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Warning:
      return "Warning";
    case HapticPattern::Failure:
      return "Failure";
    case HapticPattern::LightImpact:
      return "LightImpact";
    case HapticPattern::MediumImpact:
      return "MediumImpact";
    case HapticPattern::HeavyImpact:
      return "HeavyImpact";
  }
  // The switch has no default, so a compiler can warn when a new enumerator lacks a case.
  return "Unknown";
}

// The reference points to a constant of this file, so callers may keep it but should not ask
// during another file's static initialisation.
const std::vector<engine::VibrationPulse>& PatternPulses(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection:
      return kSelection;
    case HapticPattern::Success:
      return kSuccess;
    case HapticPattern::Warning:
      return kWarning;
    case HapticPattern::Failure:
      return kFailure;
    case HapticPattern::LightImpact:
      return kLight;
    case HapticPattern::MediumImpact:
      return kMedium;
    case HapticPattern::HeavyImpact:
      return kHeavy;
  }
  return kNothing;
}

void PlayPattern(HapticPattern pattern) {
  const Pulses& pulses = PatternPulses(pattern);
  if (pulses.empty()) {
    engine::Log::Warning("HapticPatterns : PlayPattern : unknown pattern " +
                         std::to_string(static_cast<int>(pattern)));
    return;
  }
  engine::Vibration::Play(PatternName(pattern), pulses);
}

}  // namespace packages::vibration
