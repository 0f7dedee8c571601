#pragma once

#include <vector>

namespace RevUravorade {

/// A list of indices in shuffled loops, so a cycle through a set (the level
/// themes) never shows the same entry twice in a row across loops.
struct ShuffledIntMapping {
  std::vector<int> shuffledInts;

  ShuffledIntMapping() = default;
  /// A shuffled copy of `a_rIndices`, then `a_iLoopCount - 1` further
  /// shuffled copies, each without the value that ended the loop before.
  ShuffledIntMapping(int a_iLoopCount, const std::vector<int>& a_rIndices);

  /// Entry `index - offset` of the list, cycling; the index itself below the
  /// offset or for an empty list.
  int GetMappedIndex(int a_iIndex, int a_iOffset) const;
};

}  // namespace RevUravorade
