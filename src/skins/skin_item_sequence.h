#pragma once

#include <cstdint>
#include <vector>

#include "skins/skin_item.h"

namespace VorAvod {

/// How the loop section of a sequence covers the indices past its head.
enum class ESequenceMode : int32_t { Clamp = 0, Repeat = 1, PingPong = 2 };

/// The sequence rule: which entry of `a_iEntries` the index reads, or -1 for
/// an empty list (the caller's empty value). A head of `startLoopIndex`
/// entries is read once each, the last `endSize` indices take the last
/// `endSize` entries, and the section between loops by `mode`. Data too
/// short for its loop still reads an entry of the list, never past it.
int SequenceEntry(ESequenceMode a_eMode, int a_iStartLoopIndex, int a_iEndSize, int a_iEntries,
                  int a_iIndex, int a_iCount);

/// Shared fields of the three sequences.
struct SkinItemSequenceSettings {
  ESequenceMode sequenceMode = ESequenceMode::Clamp;
  int startLoopIndex = 0;
  int endSize = 0;
};

class SkinItem_ColorSequence : public SkinItem_ColorBase, public SkinItemSequenceSettings {
 public:
  ENGINE_KIND(SkinItem_ColorSequence, SkinItem_ColorBase)
  std::vector<engine::Color> colors{engine::Color::white()};
  engine::Color GetColor(int a_iIndex, int a_iCount) const override;
};

class SkinItem_FloatSequence : public SkinItem_FloatBase, public SkinItemSequenceSettings {
 public:
  ENGINE_KIND(SkinItem_FloatSequence, SkinItem_FloatBase)
  std::vector<float> values{1.0f};
  float GetFloat(int a_iIndex, int a_iCount) const override;
};

class SkinItem_SpriteSequence : public SkinItem_SpriteBase, public SkinItemSequenceSettings {
 public:
  ENGINE_KIND(SkinItem_SpriteSequence, SkinItem_SpriteBase)
  std::vector<SpritePtr> sprites;
  SpritePtr GetSprite(int a_iIndex, int a_iCount) const override;
};

}  // namespace VorAvod
