/*
 * Four-component float vector with componentwise arithmetic, written entirely in the header. It is
 * built from a Vector3 plus w and gives the first three parts back through xyz(), treating w as a
 * plain fourth component throughout. Equality is a tolerance test made from operator- and
 * sqrMagnitude().
 */
#pragma once

#include <cmath>

#include "engine/math/vector3.h"

namespace engine {

/// A 4D vector of floats: matrix columns, homogeneous points, shader values.
struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  // Starts at 0 like the others, so a homogeneous point needs its w passed in.
  float w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  /// A point or direction with its w given.
  constexpr Vector4(Vector3 v, float wValue) : x(v.x), y(v.y), z(v.z), w(wValue) {}

  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 one() { return {1, 1, 1, 1}; }

  /// Component by index: 0 x, 1 y, 2 z, anything else w.
  constexpr float& operator[](int index) {
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
  }
  constexpr float operator[](int index) const {
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
  }

  // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6).
  constexpr Vector3 xyz() const { return {x, y, z}; }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  static constexpr float Dot(Vector4 a, Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    // Clamped, so t = 1.5 acts as t = 1 and nothing is extrapolated.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Equal means less than about 1e-5 apart over all four components together. This is not
// transitive: a can equal b and b equal c while a and c differ.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace engine
