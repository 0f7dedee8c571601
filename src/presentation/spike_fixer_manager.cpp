#include "presentation/spike_fixer_manager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/time.h"

namespace UniSpikeFixer {

double SpikeFixerManager::WaitMilliseconds(double settingMilliseconds, double frameSeconds) {
  const double frameMilliseconds = std::max(0.0, frameSeconds * 1000.0);
  const double wait = settingMilliseconds - frameMilliseconds - 1.0;
  return std::clamp(wait, 0.0, frameMilliseconds);
}

void SpikeFixerManager::LateUpdate() {
  const double wait =
      WaitMilliseconds(addProcessingTimeMilliseconds, engine::Time::unscaledDeltaTime());
  if (wait <= 0) return;
  // Measured on the whole time gone by, not on its milliseconds part, so a
  // wait of a second or more still ends.
  const auto start = std::chrono::steady_clock::now();
  const auto until = start + std::chrono::duration<double, std::milli>(wait);
  while (std::chrono::steady_clock::now() < until) {
  }
}

}  // namespace UniSpikeFixer
