#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Color32;

/// A linear RGBA colour with float channels, nominally in [0, 1].
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 1, 0, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  /// Channel by index: 0 r, 1 g, 2 b, anything else a.
  constexpr float& operator[](int index) {
    return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
  }
  constexpr float operator[](int index) const {
    return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
  }

  /// Interpolation of all four channels with t clamped to [0, 1].
  static constexpr Color Lerp(Color from, Color to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return LerpUnclamped(from, to, t);
  }
  static constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }

  /// The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Rec. 601 luma of the colour.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

  inline operator Color32() const;
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
/// Channel by channel (tinting).
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
/// Equal when the four channels differ by a squared distance below 1e-10.
constexpr bool operator==(Color x, Color y) {
  const Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

/// A colour of four bytes, as textures and vertex colours store it.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                    std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}

  /// Each byte over 255.
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  static constexpr Color32 Lerp(Color32 from, Color32 to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
      return static_cast<std::uint8_t>(x + (static_cast<float>(y) - x) * t + 0.5f);
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
  }
};

constexpr bool operator==(Color32 x, Color32 y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

/// Channels clamped to [0, 1], then rounded to the nearest byte.
inline Color::operator Color32() const {
  auto toByte = [](float channel) {
    const float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
  };
  // NaN compares false both ways above and would survive the clamp.
  auto safe = [&](float channel) { return channel == channel ? toByte(channel) : std::uint8_t{0}; };
  return {safe(r), safe(g), safe(b), safe(a)};
}

}  // namespace engine
