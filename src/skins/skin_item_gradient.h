#pragma once

#include <cstdint>
#include <vector>

#include "skins/skin_item.h"

namespace VorAvod {

/// What an index is measured against: the applicator's count (the list spans
/// the whole gradient) or a fixed largest index.
enum class EGradientType : int32_t { ScaledWithCount = 0, FixedMax = 1 };

/// The gradient rule: the entry position of `a_iIndex` along the list, as
/// the whole entry `i` and the fraction `t - i` towards the next one.
/// `entries` is the list's size; at least two entries are assumed.
struct GradientPosition {
  int i = 0;
  float fraction = 0;
  /// True when `i` is the last entry (no next entry to blend with).
  bool last = false;
};
GradientPosition ComputeGradientPosition(EGradientType a_eType, int a_iMaxIndex, int a_iIndex,
                                         int a_iCount, int a_iEntries);

/// Colours along the racers of a list: with `interpolateColor` a blend of the
/// two nearest entries, otherwise the nearer one.
class SkinItem_ColorGradient : public SkinItem_ColorBase {
 public:
  ENGINE_KIND(SkinItem_ColorGradient, SkinItem_ColorBase)
  EGradientType gradientType = EGradientType::ScaledWithCount;
  bool interpolateColor = true;
  std::vector<engine::Color> colors{engine::Color::white()};
  int maxIndex = 20;
  engine::Color GetColor(int a_iIndex, int a_iCount) const override;
};

/// Floats along a list, always blended.
class SkinItem_FloatGradient : public SkinItem_FloatBase {
 public:
  ENGINE_KIND(SkinItem_FloatGradient, SkinItem_FloatBase)
  EGradientType gradientType = EGradientType::ScaledWithCount;
  std::vector<float> values{1.0f};
  int maxIndex = 20;
  float GetFloat(int a_iIndex, int a_iCount) const override;
};

/// Sprites along a list, the nearer entry.
class SkinItem_SpriteGradient : public SkinItem_SpriteBase {
 public:
  ENGINE_KIND(SkinItem_SpriteGradient, SkinItem_SpriteBase)
  EGradientType gradientType = EGradientType::ScaledWithCount;
  std::vector<SpritePtr> sprites;
  int maxIndex = 20;
  SpritePtr GetSprite(int a_iIndex, int a_iCount) const override;
};

}  // namespace VorAvod
