/*
 * Converts colours between red, green, blue and hue, saturation, brightness, and blends them in
 * the latter form. Hue is stored as a fraction of a turn but worked on in degrees, in sectors of
 * 60.
 */
#include "presentation/hsb_color.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace Stepdash {

HSBColor HSBColor::FromColor(const engine::Color& color) {
  const float r = color.r, g = color.g, bl = color.b;
  const float max = std::max({r, g, bl});
  // Black would divide by zero below, so it gets hue and saturation 0.
  if (max <= 0) return {0, 0, 0, color.a};
  const float min = std::min({r, g, bl});
  const float d = max - min;
  float hue = 0;
  if (max != min) {
    // Green is tested first, so a colour with red and green both at the top
    // takes the green branch.
    if (g == max) {
      // Yellow (1, 1, 0) lands here: 120 + 60 * (0 - 1) / 1 = 60 degrees.
      hue = 120 + 60 * (bl - r) / d;
    } else if (bl == max) {
      hue = 240 + 60 * (r - g) / d;
    } else {
      // For (1, 0, 0.5) this is -30, which the next line turns into 330.
      hue = 60 * (g - bl) / d;
      if (bl > g) hue += 360;
    }
    if (hue < 0) hue += 360;
  }
  return {hue / 360, d / max, max, color.a};
}

engine::Color HSBColor::ToColor(const HSBColor& hsb) {
  float r = hsb.b, g = hsb.b, bl = hsb.b;
  if (hsb.s != 0) {
    const float max = hsb.b;
    const float d = hsb.b * hsb.s;
    const float min = hsb.b - d;
    const float hue = hsb.h * 360;
    if (hue < 60) {
      r = max, g = min + hue * d / 60, bl = min;
    } else if (hue < 120) {
      r = min + (120 - hue) * d / 60, g = max, bl = min;
    } else if (hue < 180) {
      r = min, g = max, bl = min + (hue - 120) * d / 60;
    } else if (hue < 240) {
      r = min, g = min + (240 - hue) * d / 60, bl = max;
    } else if (hue < 300) {
      r = min + (hue - 240) * d / 60, g = min, bl = max;
    } else if (hue <= 360) {
      r = max, g = min, bl = min + (360 - hue) * d / 60;
    } else {
      r = g = bl = 0;
    }
  }
  return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(bl, 0.0f, 1.0f), hsb.a};
}

HSBColor HSBColor::Lerp(const HSBColor& from, const HSBColor& to, float t) {
  t = engine::Mathf::Clamp01(t);
  float h = 0, s = 0;
  // Black carries no usable hue or saturation, so the other end's are used and only brightness and
  // alpha fade.
  if (from.b == 0) {
    h = to.h, s = to.s;
  } else if (to.b == 0) {
    h = from.h, s = from.s;
  } else {
    s = from.s + (to.s - from.s) * t;
    // A grey has no hue of its own, so the coloured end's hue holds throughout.
    if (from.s == 0) {
      h = to.h;
    } else if (to.s == 0) {
      h = from.h;
    } else {
      // From 324 to 36 degrees at t = 0.75 the angle is 378, wrapped to 18, so h is 0.05.
      float angle = engine::Mathf::LerpAngle(from.h * 360, to.h * 360, t);
      while (angle < 0) angle += 360;
      while (angle > 360) angle -= 360;
      h = angle / 360;
    }
  }
  return {h, s, from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace Stepdash
