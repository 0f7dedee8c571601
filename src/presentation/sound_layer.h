#pragma once

#include <memory>

namespace Stepdash {

/// A volume group of sounds (music, effects, interface) that may sit in a
/// parent group: turning a parent down turns down everything under it.
class SoundLayer {
 public:
  std::shared_ptr<SoundLayer> parent;
  float volume = 1;

  /// Its own volume times its parents', up the chain. A chain that comes back
  /// on itself (a designer's slip) is cut where it repeats, with a warning.
  float EffectiveVolume() const;
};

using SoundLayerPtr = std::shared_ptr<SoundLayer>;

}  // namespace Stepdash
