#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/vector2.h"

namespace engine {

/// A 3D vector of floats in the engine's left-handed world: +x right, +y up,
/// +z forward. Equality follows the engine rule: two vectors are equal when
/// the squared length of their difference is below 1e-10.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
  /// A 2D vector placed in the x-y plane (z = 0).
  constexpr Vector3(float xValue, float yValue) : x(xValue), y(yValue), z(0) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  /// Component by index: 0 is x, 1 is y, anything else is z.
  constexpr float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
  constexpr float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }

  /// Unit vector in the same direction; the zero vector (or one too short to
  /// have a reliable direction) normalises to zero.
  Vector3 normalized() const {
    const float length = magnitude();
    if (length > 1e-5f) return {x / length, y / length, z / length};
    return zero();
  }
  void Normalize() { *this = normalized(); }

  /// The (x, y) part.
  constexpr Vector2 xy() const { return {x, y}; }
  /// The horizontal (x, z) part, as the course's 2D maths uses it.
  constexpr Vector2 xz() const { return {x, z}; }
  /// A point of the horizontal plane lifted to height `height`.
  static constexpr Vector3 FromXZ(Vector2 horizontal, float height = 0) {
    return {horizontal.x, height, horizontal.y};
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Cross(up, forward) = right in this left-handed world.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) {
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
  }

  /// Interpolation with t clamped to [0, 1].
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return LerpUnclamped(a, b, t);
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }

  /// Moves `current` toward `target` by at most `maxDistanceDelta`.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta{target.x - current.x, target.y - current.y, target.z - current.z};
    const float sqrDistance = delta.sqrMagnitude();
    if (sqrDistance == 0 ||
        (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
      return target;
    const float step = maxDistanceDelta / std::sqrt(sqrDistance);
    return {current.x + delta.x * step, current.y + delta.y * step, current.z + delta.z * step};
  }

  /// The part of `vector` along `onNormal`; zero when `onNormal` is zero.
  static constexpr Vector3 Project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) return zero();
    const float factor = Dot(vector, onNormal) / sqrLength;
    return {onNormal.x * factor, onNormal.y * factor, onNormal.z * factor};
  }
  /// `vector` with its part along `planeNormal` removed.
  static constexpr Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    const Vector3 along = Project(vector, planeNormal);
    return {vector.x - along.x, vector.y - along.y, vector.z - along.z};
  }

  /// Unsigned angle in degrees, 0 to 180; 0 when either vector is zero.
  static float Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29577951308232f;
  }
  /// Angle in degrees, positive when turning `from` to `to` is a positive
  /// rotation about `axis` (about +y: +z toward +x). A zero sign counts as +1.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsignedAngle = Angle(from, to);
    return Dot(axis, Cross(from, to)) >= 0 ? unsignedAngle : -unsignedAngle;
  }

  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3 ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    const float scale = maxLength / std::sqrt(sqrLength);
    return {vector.x * scale, vector.y * scale, vector.z * scale};
  }
  /// Mirrors `direction` off the surface with the unit normal `normal`.
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    const float factor = -2 * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y,
            factor * normal.z + direction.z};
  }

  /// The critically damped spring of `Mathf::SmoothDamp`, on each axis with a
  /// shared speed limit; `currentVelocity` carries the spring's state.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  /// `SmoothDamp` without a speed limit.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime);

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace engine
