#pragma once

#include "engine/math/vector2.h"

namespace engine {

/// An axis-aligned rectangle from a corner (`x`, `y`) and a size. Used for
/// screen areas, touch zones and interface layout.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
      : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  /// The rectangle spanning the two corners.
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  static constexpr Rect zero() { return {}; }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  /// True when the point lies inside: the minimum edges belong to the
  /// rectangle, the maximum edges to its neighbour. A rectangle with a
  /// negative width or height is read with its corners swapped.
  constexpr bool Contains(Vector2 point) const {
    const float left = width < 0 ? x + width : x;
    const float right = width < 0 ? x : x + width;
    const float bottom = height < 0 ? y + height : y;
    const float top = height < 0 ? y : y + height;
    return point.x >= left && point.x < right && point.y >= bottom && point.y < top;
  }

  /// True when the two rectangles share some area (touching edges do not
  /// count).
  constexpr bool Overlaps(const Rect& other) const {
    const Rect a = Normalized();
    const Rect b = other.Normalized();
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
  }

  /// The same area with a non-negative width and height.
  constexpr Rect Normalized() const {
    Rect result = *this;
    if (result.width < 0) {
      result.x += result.width;
      result.width = -result.width;
    }
    if (result.height < 0) {
      result.y += result.height;
      result.height = -result.height;
    }
    return result;
  }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
