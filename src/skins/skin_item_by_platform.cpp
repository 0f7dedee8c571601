/*
 * Chooses a sprite or colour by platform, either by searching a list at run time and keeping the
 * result, or by picking a fixed field at compile time.
 */
#include "skins/skin_item_by_platform.h"

#include <algorithm>

namespace VorAvod {

SpritePtr SkinItem_Sprite_ByPlatform::SpriteFor(engine::RuntimePlatform a_ePlatform) const {
  // Entries are tried in order, so the first that lists the platform wins.
  for (const SpriteByPlatform& entry : sprites) {
    if (std::find(entry.platforms.begin(), entry.platforms.end(), a_ePlatform) !=
        entry.platforms.end()) {
      return entry.sprite;
    }
  }
  return defaultSprite;
}

SpritePtr SkinItem_Sprite_ByPlatform::GetSprite(int, int) const {
  // A null choice is not remembered: the list is searched again at the next read.
  if (!sprite) sprite = SpriteFor(engine::CurrentPlatform());
  return sprite;
}

SpritePtr SkinItem_Sprite_ByPlatform_Preprocessor::GetSprite(int, int) const {
  constexpr auto platform = engine::CurrentPlatform();
  if constexpr (platform == engine::RuntimePlatform::Android) return sprite_android;
  if constexpr (platform == engine::RuntimePlatform::IPhonePlayer) return sprite_ios;
  return sprite_default;
}

engine::Color SkinItem_Color_ByPlatform_Preprocessor::GetColor(int, int) const {
  constexpr auto platform = engine::CurrentPlatform();
  if constexpr (platform == engine::RuntimePlatform::Android) return color_android;
  if constexpr (platform == engine::RuntimePlatform::IPhonePlayer) return color_ios;
  return color_default;
}

}  // namespace VorAvod
