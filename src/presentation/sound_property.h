#pragma once

#include <string>

#include "presentation/sound_asset.h"

namespace Stepdash {

/// A sound as a designer sets it on a component: an asset, or a name the
/// manager knows.
struct SoundProperty {
  enum class EPropertyType : int { Asset = 0, ByName = 1 };

  EPropertyType type = EPropertyType::Asset;
  SoundAssetPtr soundAsset;
  std::string soundName;

  static SoundProperty ByName(std::string name) {
    return SoundProperty{EPropertyType::ByName, nullptr, std::move(name)};
  }
  static SoundProperty Asset(SoundAssetPtr asset) {
    return SoundProperty{EPropertyType::Asset, std::move(asset), {}};
  }

  bool IsValid() const { return type == EPropertyType::ByName || soundAsset != nullptr; }
  /// "[SoundProperty] Type : ByName Sound Name : step".
  std::string ToString() const;
};

}  // namespace Stepdash
