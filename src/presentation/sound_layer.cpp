#include "presentation/sound_layer.h"

#include <vector>

#include "engine/core/log.h"

namespace Stepdash {

float SoundLayer::EffectiveVolume() const {
  float result = 1;
  // Kept from call to call: every sound played asks for its volume.
  static std::vector<const SoundLayer*> seen;
  seen.clear();
  for (const SoundLayer* layer = this; layer; layer = layer->parent.get()) {
    for (const SoundLayer* s : seen) {
      if (s == layer) {
        engine::Log::Warning(
            "SoundLayer : EffectiveVolume : the parent chain comes back on itself, cut there");
        return result;
      }
    }
    seen.push_back(layer);
    result *= layer->volume;
  }
  return result;
}

}  // namespace Stepdash
