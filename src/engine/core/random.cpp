#include "engine/core/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// The stream the generator runs on; any odd increment gives a full period.
constexpr std::uint64_t kStream = 0xda3e39cb94b95bdbULL;

// Constant-initialised, so that a draw made while other files' statics are
// still being built already sees a seeded generator.
constexpr Random::State DefaultState() {
  Random::State s;
  s.increment = (kStream << 1u) | 1u;
  s.state = s.increment + 0x853c49e6748fea9bULL;
  s.state = s.state * kMultiplier + s.increment;
  return s;
}

constinit Random::State g_state = DefaultState();

std::uint32_t Step(Random::State& s) {
  const std::uint64_t old = s.state;
  s.state = old * kMultiplier + s.increment;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

// A value in [0, bound) without modulo bias: raw values below 2^32 mod bound
// are thrown back, so every residue has the same number of sources.
std::uint32_t Bounded(std::uint32_t bound) {
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Step(g_state);
    if (r >= threshold) return r % bound;
  }
}

}  // namespace

void Random::InitState(int seed) {
  State s;
  s.increment = (kStream << 1u) | 1u;
  s.state = 0;
  Step(s);
  s.state += static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
  Step(s);
  g_state = s;
}

void Random::InitStateFromTickCount() {
  const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
  InitState(static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks))));
}

Random::State Random::GetState() { return g_state; }

void Random::SetState(const State& state) {
  g_state = state;
  // An even increment would shorten the period drastically; keep it odd.
  g_state.increment |= 1u;
}

std::uint32_t Random::NextUInt() { return Step(g_state); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span of any two ints fits in 32 unsigned bits.
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Bounded(span));
}

float Random::UnitFromBits(std::uint32_t bits) {
  return static_cast<float>(bits >> 8u) / 16777215.0f;
}

float Random::value() { return UnitFromBits(Step(g_state)); }

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  // The ends are answered exactly, and rounding in between never strays
  // outside them (a weighted sum of the ends can, by one unit in the last
  // place).
  if (t <= 0.0f) return minInclusive;
  if (t >= 1.0f) return maxInclusive;
  // A separate statement, so no compiler fuses it into a multiply-add and
  // the result stays the same on every platform.
  const float offset = (maxInclusive - minInclusive) * t;
  const float result = minInclusive + offset;
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  return std::clamp(result, low, high);
}

Vector2 Random::insideUnitCircle() {
  // Rejection from the square keeps to exact arithmetic: no sine or cosine,
  // whose last bits differ between maths libraries.
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    const float sqrLength = p.sqrMagnitude();
    // Too near the centre the direction is mostly rounding noise.
    if (sqrLength <= 1.0f && sqrLength > 1e-6f) return p / std::sqrt(sqrLength);
  }
}

}  // namespace engine
