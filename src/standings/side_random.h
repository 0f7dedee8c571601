#pragma once

#include <cstdint>

#include "engine/core/random.h"

namespace Stepdash {

/// Draws that must not move the race: a generator of its own, started at
/// its first draw from where the global generator stands then (without
/// drawing from it) on a different sequence. So the same seed still gives
/// the same names and pictures, while giving them changes no opponent's
/// choices and no course.
class SideRandom {
 public:
  /// Streams of different `salt` draw different sequences from the same start.
  explicit SideRandom(std::uint64_t salt = 0) : salt_(salt) {}

  /// An integer in [minInclusive, maxExclusive), as `engine::Random::Range`.
  int Range(int minInclusive, int maxExclusive);

 private:
  engine::Random::State state_;
  std::uint64_t salt_ = 0;
  bool started_ = false;
};

}  // namespace Stepdash
