#pragma once

#include "engine/math/color.h"

namespace Stepdash {

/// A colour as hue (a fraction of a full turn: 0 red, 1/3 green, 2/3 blue,
/// 1 red again), saturation, brightness and alpha, with exact conversions
/// to and from red, green and blue.
struct HSBColor {
  float h = 0;
  float s = 0;
  float b = 0;
  float a = 1;

  constexpr HSBColor() = default;
  constexpr HSBColor(float hue, float saturation, float brightness, float alpha = 1)
      : h(hue), s(saturation), b(brightness), a(alpha) {}
  explicit HSBColor(const engine::Color& color) : HSBColor(FromColor(color)) {}

  static HSBColor FromColor(const engine::Color& color);
  /// Red, green and blue clamped to [0, 1]; alpha passed through as it is. A
  /// hue past one full turn is not wrapped: it gives black.
  static engine::Color ToColor(const HSBColor& hsb);
  engine::Color ToColor() const { return ToColor(*this); }
  /// Hue the shorter way round, the rest linearly; t is clamped to [0, 1].
  static HSBColor Lerp(const HSBColor& from, const HSBColor& to, float t);
};

}  // namespace Stepdash
