#pragma once

#include <string>
#include <vector>

namespace engine {

/// One step of a vibration: a strength in 0..1 (0 is a pause) held for a
/// number of milliseconds.
struct VibrationPulse {
  float intensity = 0;
  int milliseconds = 0;
};

/// The device's vibration. The interactive window opens the first haptic
/// device that can rumble; without one (headless runs, tests, a desktop
/// with no pad) a played sequence is only written to the log. A new
/// sequence replaces the one still playing, as a phone's vibrator does.
class Vibration {
 public:
  /// Opens the first rumble device; false (and log only) when there is none.
  static bool OpenDevice();
  /// Stops and lets go of the device.
  static void CloseDevice();
  static bool HasDevice();

  /// Plays `pulses` from now on; `name` is what the log line calls it.
  static void Play(const std::string& name, const std::vector<VibrationPulse>& pulses);
  /// Starts the next pulse of the sequence once the current one is over
  /// (the main loop calls it at the end of every frame).
  static void EndFrame(float unscaledDelta);

  /// Sequences played since the last reset (what a test can count).
  static int PlayedCount();
  /// Back to no sequence and no count; the device stays as it is.
  static void Reset();
};

}  // namespace engine
