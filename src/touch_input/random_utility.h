#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace RevUravorade {

/// Shuffles with the global generator.
class RandomUtility {
 public:
  /// Every order equally likely: from the end, swap each entry with one at a
  /// uniform place before it (one draw per entry but the first).
  template <class T>
  static void Shuffle(std::vector<T>& a_rList) {
    for (int i = static_cast<int>(a_rList.size()); i >= 2; --i) {
      const int j = engine::Random::Range(0, i);
      std::swap(a_rList[j], a_rList[i - 1]);
    }
  }
};

}  // namespace RevUravorade
