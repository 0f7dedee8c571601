/*
 * Joins repeatedly shuffled copies of an index set into one list and serves lookups that wrap
 * around it.
 */
#include "touch_input/shuffled_int_mapping.h"

#include <algorithm>

#include "touch_input/random_utility.h"

namespace RevUravorade {

ShuffledIntMapping::ShuffledIntMapping(int a_iLoopCount, const std::vector<int>& a_rIndices) {
  if (a_iLoopCount < 1) return;
  std::vector<int> loop = a_rIndices;
  RandomUtility::Shuffle(loop);
  shuffledInts = loop;
  for (int i = 1; i < a_iLoopCount; ++i) {
    loop = a_rIndices;
    if (!shuffledInts.empty()) {
      const int last = shuffledInts.back();
      // Only one match is removed: if {0, 1, 2} first ends in 1, the second loop shuffles {0, 2}
      // and the list holds five entries.
      if (auto it = std::find(loop.begin(), loop.end(), last); it != loop.end()) loop.erase(it);
    }
    RandomUtility::Shuffle(loop);
    shuffledInts.insert(shuffledInts.end(), loop.begin(), loop.end());
  }
}

int ShuffledIntMapping::GetMappedIndex(int a_iIndex, int a_iOffset) const {
  const int k = a_iIndex - a_iOffset;
  // Ruling out negatives first keeps the unsigned cast from wrapping.
  if (k < 0 || shuffledInts.empty()) return a_iIndex;
  return shuffledInts[static_cast<size_t>(k) % shuffledInts.size()];
}

}  // namespace RevUravorade
