#pragma once

namespace Stepdash {

/// One shake of the view.
struct ViewShakeParameters {
  /// Seconds.
  float duration = 0;
  /// Noise amplitude gain while it lasts.
  float amplitude = 0;
  /// Noise frequency gain while it lasts.
  float frequency = 0;
};

}  // namespace Stepdash
