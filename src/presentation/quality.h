#pragma once

namespace Stepdash {

/// The device tier. Nothing decides it yet, so every phone is high end
/// unless a build sets the override.
class Quality {
 public:
  static inline bool lowEndOverride = false;

  static bool LowEnd() { return lowEndOverride; }
  static bool HighEnd() { return !lowEndOverride; }
  static void SetHighEnd(bool highEnd) { lowEndOverride = !highEnd; }
};

}  // namespace Stepdash
