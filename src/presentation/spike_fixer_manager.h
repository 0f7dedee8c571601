#pragma once

#include "engine/core/behaviour.h"

namespace UniSpikeFixer {

/// Evens out frame times by busy-waiting at the end of a frame, so a frame
/// that finished early takes about `addProcessingTimeMilliseconds` like the
/// others. It blocks the main thread, so the race scene and headless runs
/// never carry it.
class SpikeFixerManager : public engine::Behaviour {
 public:
  float addProcessingTimeMilliseconds = 8;

  /// How long to wait after a frame of `frameSeconds`: the setting less the
  /// frame's own time and a millisecond, all in milliseconds, never less
  /// than zero and never longer than the frame itself (so any setting ends).
  static double WaitMilliseconds(double settingMilliseconds, double frameSeconds);

  void LateUpdate() override;
};

}  // namespace UniSpikeFixer
