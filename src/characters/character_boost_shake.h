#pragma once

#include <functional>

namespace Stepdash {

/// One camera-shake request: how long, how strong and how fast.
struct CameraShakeParameters {
  /// Seconds.
  float duration = 0;
  float amplitude = 0;
  float frequency = 0;
};

/// Where boosts and pushes ask the view to shake. The camera rig installs
/// `shake` (its shake service forwards to the shaker of that index); without
/// one a request only goes to the log.
class CameraShakeHook {
 public:
  static inline std::function<void(int shakerIndex, const CameraShakeParameters& parameters)> shake;

  /// Asks shaker `shakerIndex` (0 in this game) for a shake.
  static void Shake(int shakerIndex, const CameraShakeParameters& parameters);
};

}  // namespace Stepdash
