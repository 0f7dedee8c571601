#pragma once

#include <vector>

#include "engine/platform/runtime_platform.h"
#include "skins/skin_item.h"

namespace VorAvod {

/// A sprite and the platforms it is meant for.
struct SpriteByPlatform {
  SpritePtr sprite;
  std::vector<engine::RuntimePlatform> platforms;
};

/// A sprite chosen by the running platform, looked up once and cached.
class SkinItem_Sprite_ByPlatform : public SkinItem_SpriteBase {
 public:
  ENGINE_KIND(SkinItem_Sprite_ByPlatform, SkinItem_SpriteBase)
  SpritePtr defaultSprite;
  std::vector<SpriteByPlatform> sprites;
  /// The cache; cleared, the next read chooses again.
  mutable SpritePtr sprite;
  SpritePtr GetSprite(int a_iIndex, int a_iCount) const override;
  /// The same choice for another platform, without touching the cache.
  SpritePtr SpriteFor(engine::RuntimePlatform a_ePlatform) const;
};

/// The field of the platform the program is built for.
class SkinItem_Sprite_ByPlatform_Preprocessor : public SkinItem_SpriteBase {
 public:
  ENGINE_KIND(SkinItem_Sprite_ByPlatform_Preprocessor, SkinItem_SpriteBase)
  SpritePtr sprite_default;
  SpritePtr sprite_ios;
  SpritePtr sprite_android;
  SpritePtr GetSprite(int, int) const override;
};

class SkinItem_Color_ByPlatform_Preprocessor : public SkinItem_ColorBase {
 public:
  ENGINE_KIND(SkinItem_Color_ByPlatform_Preprocessor, SkinItem_ColorBase)
  engine::Color color_default = engine::Color::white();
  engine::Color color_ios = engine::Color::white();
  engine::Color color_android = engine::Color::white();
  engine::Color GetColor(int, int) const override;
};

}  // namespace VorAvod
