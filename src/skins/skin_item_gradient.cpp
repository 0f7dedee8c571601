/*
 * Stretches a list of colours, floats or sprites over a run of indices. ComputeGradientPosition
 * turns an index into an entry and a fraction, and the getters either blend that entry with the
 * next or take the nearer one. Each getter deals with empty and one-entry lists first, so the
 * position is computed only with two entries or more.
 */
#include "skins/skin_item_gradient.h"

#include <algorithm>
#include <cmath>

namespace VorAvod {

GradientPosition ComputeGradientPosition(EGradientType a_eType, int a_iMaxIndex, int a_iIndex,
                                         int a_iCount, int a_iEntries) {
  // With ScaledWithCount the largest index is the count minus one, so five items span 0 to 4 and
  // the fifth lands on the last entry.
  const int n = a_eType == EGradientType::ScaledWithCount ? a_iCount - 1 : a_iMaxIndex;
  const float along =
      n <= 0 ? 0.0f : std::clamp(static_cast<float>(a_iIndex) / static_cast<float>(n), 0.0f, 1.0f);
  // Index 1 of five items over three entries: 0.25 * 2 = 0.5, so entry 0 with fraction 0.5.
  const float t = along * static_cast<float>(a_iEntries - 1);
  GradientPosition position;
  position.i = static_cast<int>(std::floor(t));
  position.fraction = t - static_cast<float>(position.i);
  // Callers test this before reading entry i + 1, which would lie past the end.
  position.last = position.i >= a_iEntries - 1;
  if (position.last) position.i = a_iEntries - 1;
  return position;
}

namespace {

// Sprites and unblended colours take the nearer entry; a tie goes forward.
template <class V>
V Nearest(const std::vector<V>& entries, const GradientPosition& at) {
  if (at.last) return entries.back();
  return at.fraction < 0.5f ? entries[at.i] : entries[at.i + 1];
}

}  // namespace

engine::Color SkinItem_ColorGradient::GetColor(int a_iIndex, int a_iCount) const {
  if (colors.empty()) return engine::Color::white();
  if (colors.size() == 1) return colors.front();
  const auto at = ComputeGradientPosition(gradientType, maxIndex, a_iIndex, a_iCount,
                                          static_cast<int>(colors.size()));
  if (!interpolateColor) return Nearest(colors, at);
  if (at.last) return colors.back();
  return engine::Color::Lerp(colors[at.i], colors[at.i + 1], at.fraction);
}

float SkinItem_FloatGradient::GetFloat(int a_iIndex, int a_iCount) const {
  if (values.empty()) return 1.0f;
  if (values.size() == 1) return values.front();
  const auto at = ComputeGradientPosition(gradientType, maxIndex, a_iIndex, a_iCount,
                                          static_cast<int>(values.size()));
  if (at.last) return values.back();
  return values[at.i] + (values[at.i + 1] - values[at.i]) * at.fraction;
}

SpritePtr SkinItem_SpriteGradient::GetSprite(int a_iIndex, int a_iCount) const {
  if (sprites.empty()) return nullptr;
  if (sprites.size() == 1) return sprites.front();
  return Nearest(sprites, ComputeGradientPosition(gradientType, maxIndex, a_iIndex, a_iCount,
                                                  static_cast<int>(sprites.size())));
}

}  // namespace VorAvod
