#pragma once

#include <cmath>
#include <limits>

#include "engine/math/vector2.h"

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float: `x > Epsilon` reads "x is not zero".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }
constexpr float Abs(float value) { return value < 0 ? -value : value; }
constexpr int Abs(int value) { return value < 0 ? -value : value; }
/// +1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

constexpr float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where `value` lies between `a` and `b`, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

/// True when the two values differ by less than a relative millionth (or by
/// a few of the smallest floats near zero).
inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
}

inline float Sqrt(float value) { return std::sqrt(value); }
inline float Pow(float value, float power) { return std::pow(value, power); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }
inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
/// Rounds to the nearest integer, halves away from zero.
inline int RoundToInt(float value) { return static_cast<int>(std::round(value)); }

/// Moves `current` toward `target` by at most `maxDelta` (a negative
/// `maxDelta` moves away).
constexpr float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

/// Wraps `t` into [0, length).
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Bounces `t` back and forth between 0 and `length`.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

/// The shortest signed difference from `current` to `target` in degrees,
/// in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
/// Interpolates angles in degrees along the shorter arc, t clamped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
/// `MoveTowards` for angles in degrees, along the shorter arc.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

/// Hermite ease between `from` and `to`, t clamped.
constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

/// A critically damped spring toward `target`: it reaches the target in
/// roughly `smoothTime` seconds without overshooting it. `currentVelocity`
/// carries the spring's state from call to call; `maxSpeed` caps the speed.
/// A zero or negative `deltaTime` leaves everything as it is.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime);
/// `SmoothDamp` for angles in degrees, along the shorter arc.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float deltaTime);

/// Unsigned angle between two 2D directions in degrees, 0 to 180; 0 when
/// either is zero.
inline float Angle2D(Vector2 from, Vector2 to) { return Vector2::Angle(from, to); }
/// Signed angle between two 2D directions in degrees, -180 to 180,
/// positive counter-clockwise (as `Vector2::SignedAngle`).
inline float SignedAngle2D(Vector2 from, Vector2 to) { return Vector2::SignedAngle(from, to); }

}  // namespace engine::Mathf
