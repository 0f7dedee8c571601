/*
 * Picks entries for a list in three stretches: a head read in order, a middle that loops by the
 * chosen mode, and a tail lined up with the end of the list. SequenceEntry does the index work,
 * and the getters look the entry up or return a fallback when it is -1. Only an empty set of
 * entries gives -1.
 */
#include "skins/skin_item_sequence.h"

#include <algorithm>

namespace VorAvod {

int SequenceEntry(ESequenceMode a_eMode, int a_iStartLoopIndex, int a_iEndSize, int a_iEntries,
                  int a_iIndex, int a_iCount) {
  // An empty list has no entry 0 to fall back on, whatever the count.
  if (a_iEntries <= 0) return -1;
  const auto inList = [a_iEntries](int entry) { return std::clamp(entry, 0, a_iEntries - 1); };
  if (a_iCount <= 0) return 0;
  const int a = std::clamp(a_iIndex, 0, a_iCount - 1);
  const int s = a_iStartLoopIndex;
  if (a < s) return inList(a);
  const int last = std::max(a_iCount - a_iEndSize - 1, s);
  const int loopEnd = a_iEntries - a_iEndSize;  // m' of the rule: entries before the tail
  // With 6 entries, start 1, end size 1 and count 10, `last` is 8 and `loopEnd` is 5, so index 9
  // maps to entry 5, the final one.
  if (a > last) return inList(a + (loopEnd - last - 1));
  const int k = a - s;
  const int loopSize = loopEnd - s;
  switch (a_eMode) {
    case ESequenceMode::Clamp:
      return inList(s + std::clamp(k, 0, std::max(loopSize - 1, 0)));
    case ESequenceMode::Repeat:
      return inList(loopSize > 0 ? s + k % loopSize : s);
    case ESequenceMode::PingPong: {
      const int span = loopSize - 1;  // L of the rule
      // A one-entry loop would make the modulo below divide by zero.
      if (span <= 0) return inList(s);
      int p = k % (2 * span);
      // Folds the way back: with span 3, k = 4 gives 2 and k = 5 gives 1.
      if (p > span) p = 2 * span - p;
      return inList(s + p);
    }
  }
  return inList(s);
}

engine::Color SkinItem_ColorSequence::GetColor(int a_iIndex, int a_iCount) const {
  const int entry = SequenceEntry(sequenceMode, startLoopIndex, endSize,
                                  static_cast<int>(colors.size()), a_iIndex, a_iCount);
  return entry < 0 ? engine::Color::white() : colors[entry];
}

float SkinItem_FloatSequence::GetFloat(int a_iIndex, int a_iCount) const {
  const int entry = SequenceEntry(sequenceMode, startLoopIndex, endSize,
                                  static_cast<int>(values.size()), a_iIndex, a_iCount);
  return entry < 0 ? 1.0f : values[entry];
}

SpritePtr SkinItem_SpriteSequence::GetSprite(int a_iIndex, int a_iCount) const {
  const int entry = SequenceEntry(sequenceMode, startLoopIndex, endSize,
                                  static_cast<int>(sprites.size()), a_iIndex, a_iCount);
  return entry < 0 ? nullptr : sprites[entry];
}

}  // namespace VorAvod
