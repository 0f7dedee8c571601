#pragma once

#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

/// The one global pseudo-random generator every draw of the game shares.
/// It is our own generator (PCG32: a 64-bit linear congruential state with a
/// permuted 32-bit output) with our own mapping to ranges, all in integer
/// arithmetic, so a seed gives the same numbers with every compiler and on
/// every platform. The course of a level depends on that.
///
/// Main thread only, like the rest of the game.
class Random {
 public:
  /// The whole state of the generator, to save and restore a sequence.
  struct State {
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  /// Restarts the sequence from `seed`.
  static void InitState(int seed);
  /// Seeds from the system's millisecond tick count, so the draws that follow
  /// differ from run to run.
  static void InitStateFromTickCount();

  static State GetState();
  static void SetState(const State& state);

  /// An integer in [minInclusive, maxExclusive), every value equally likely.
  /// An empty or reversed range answers `minInclusive` (and draws nothing).
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [min, max], both ends included. A reversed range still
  /// answers a value between its two ends; equal ends answer that value.
  static float Range(float minInclusive, float maxInclusive);
  /// A float in [0, 1], both ends included.
  static float value();

  /// A point inside the unit disc, uniform over its area.
  static Vector2 insideUnitCircle();
  /// A point inside the unit ball, uniform over its volume.
  static Vector3 insideUnitSphere();
  /// A point on the unit sphere, uniform over its surface.
  static Vector3 onUnitSphere();

  /// The next raw 32 bits of the sequence.
  static std::uint32_t NextUInt();
  /// Maps 32 raw bits to [0, 1]: the top 24 bits over 2^24 - 1, so both 0
  /// and 1 are reached and every step is the same size.
  static float UnitFromBits(std::uint32_t bits);
};

}  // namespace engine
