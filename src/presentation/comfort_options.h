#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"

namespace Stepdash {

/// The player's comfort settings, kept in the store: reduced motion (no
/// camera shake or noise, softer camera blends) and a colour-safe palette
/// (racer colours that stay apart under the common colour-vision
/// deficiencies). Read from the store once and cached; the options panel
/// changes them, and `play --reduced-motion` / `--colour-safe` switch them
/// on for one run without touching the store.
class ComfortOptions {
 public:
  static inline const std::string reducedMotion_savekey = "ComfortReducedMotion";
  static inline const std::string colourSafe_savekey = "ComfortColourSafe";
  /// After either setting changes (the store's value or a run's override).
  static inline engine::StaticEvent<> onChange;

  static bool ReducedMotion();
  static bool ColourSafe();
  /// Stored at once; true only once the store has it.
  static bool SetReducedMotion(bool on);
  static bool SetColourSafe(bool on);
  /// This run only: the stored choice stays as it is.
  static void OverrideForRun(std::optional<bool> reducedMotion, std::optional<bool> colourSafe);

  /// Forgets the cache and the run's overrides (each engine reset).
  static void ResetStatics();
};

}  // namespace Stepdash
