#pragma once

#include <vector>

#include "engine/platform/vibration.h"

namespace packages::vibration {

/// The seven haptic patterns a phone offers.
enum class HapticPattern : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};

/// "Selection", "LightImpact", ...
const char* PatternName(HapticPattern pattern);
/// The pattern as a short sequence of strengths and durations: taps for
/// selection and impacts (stronger and longer as they get heavier), two
/// rising taps for success, a strong and a weak one for a warning, three
/// hard ones for a failure.
const std::vector<engine::VibrationPulse>& PatternPulses(HapticPattern pattern);
/// Plays the pattern on the device's vibration. Nothing else is played in
/// its place: an unknown pattern plays nothing.
void PlayPattern(HapticPattern pattern);

}  // namespace packages::vibration
