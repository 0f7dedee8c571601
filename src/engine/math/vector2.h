#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// A 2D vector of floats. Used for screen points, touch deltas and the
/// horizontal (x, z) plane of the course. Equality follows the engine rule:
/// two vectors are equal when the squared length of their difference is
/// below 1e-10.
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  /// Component by index: 0 is x, anything else is y.
  constexpr float& operator[](int index) { return index == 0 ? x : y; }
  constexpr float operator[](int index) const { return index == 0 ? x : y; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }

  /// Unit vector in the same direction; the zero vector (or one too short to
  /// have a reliable direction) normalises to zero.
  Vector2 normalized() const {
    const float length = magnitude();
    if (length > 1e-5f) return {x / length, y / length};
    return zero();
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }

  /// Interpolation with t clamped to [0, 1].
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }

  /// Moves `current` toward `target` by at most `maxDistanceDelta`.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta{target.x - current.x, target.y - current.y};
    const float sqrDistance = delta.sqrMagnitude();
    if (sqrDistance == 0 ||
        (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
      return target;
    const float distance = std::sqrt(sqrDistance);
    return {current.x + delta.x / distance * maxDistanceDelta,
            current.y + delta.y / distance * maxDistanceDelta};
  }

  /// Unsigned angle in degrees, 0 to 180; 0 when either vector is zero.
  static float Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29577951308232f;
  }

  /// Signed angle in degrees, -180 to 180, positive when `to` lies
  /// counter-clockwise of `from` (x right, y up). In the course's (x, z)
  /// plane seen from above that is a turn to the left.
  static float SignedAngle(Vector2 from, Vector2 to) {
    const float unsignedAngle = Angle(from, to);
    const float cross = from.x * to.y - from.y * to.x;
    return cross >= 0 ? unsignedAngle : -unsignedAngle;
  }

  /// The vector turned 90 degrees counter-clockwise: (-y, x).
  static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }

  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }

  static Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    const float scale = maxLength / std::sqrt(sqrLength);
    return {vector.x * scale, vector.y * scale};
  }

  /// Mirrors `direction` off the surface with the unit normal `normal`.
  static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
    const float factor = -2 * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
  }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }
  constexpr Vector2& operator*=(float scalar) {
    x *= scalar;
    y *= scalar;
    return *this;
  }
  constexpr Vector2& operator/=(float scalar) {
    x /= scalar;
    y /= scalar;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(Vector2 v, float scalar) { return {v.x * scalar, v.y * scalar}; }
constexpr Vector2 operator*(float scalar, Vector2 v) { return {v.x * scalar, v.y * scalar}; }
constexpr Vector2 operator/(Vector2 v, float scalar) { return {v.x / scalar, v.y / scalar}; }
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace engine
