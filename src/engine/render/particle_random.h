#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

/// A small generator of its own for each effect, so that bursts and sparks
/// never move the game's global Random sequence (the course of a level
/// depends on that sequence). PCG32, like the global one.
class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint32_t seed = 0) { Seed(seed); }

  void Seed(std::uint32_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }

  /// A float in [0, 1].
  float Value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }
  /// A float between the two ends (either order).
  float Range(float a, float b) { return a + (b - a) * Value(); }
  /// An integer in [a, b] (both included).
  int RangeInclusive(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint32_t>(b - a) + 1u;
    return a + static_cast<int>(Next() % span);
  }
  /// A point in the unit disc, uniform over its area.
  Vector2 InsideUnitCircle() {
    const float angle = Value() * 6.28318530718f;
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
  }
  /// A direction, uniform over the sphere.
  Vector3 OnUnitSphere() {
    const float z = Range(-1, 1);
    const float angle = Value() * 6.28318530718f;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {std::cos(angle) * r, std::sin(angle) * r, z};
  }
  /// A point in the unit ball, uniform over its volume.
  Vector3 InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

 private:
  static constexpr std::uint64_t kIncrement = (0x5851f42d4c957f2dULL << 1u) | 1u;
  std::uint64_t state_ = 0;
};

}  // namespace engine
