#pragma once

#include <memory>
#include <string>

#include "presentation/sound.h"

namespace Stepdash {

/// A sound the designer made as an asset; `name` is its object name, under
/// which the manager can call it.
class SoundAsset {
 public:
  virtual ~SoundAsset() = default;
  std::string name;
  virtual Sound& GetSound() = 0;
};

class SoundSequenceAsset : public SoundAsset {
 public:
  SoundSequence soundSequence;
  Sound& GetSound() override { return soundSequence; }
};

using SoundAssetPtr = std::shared_ptr<SoundAsset>;

}  // namespace Stepdash
