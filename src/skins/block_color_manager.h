#pragma once

#include "engine/math/color.h"
#include "game_flow/singleton_template.h"
#include "skins/skin_item_applicator_base.h"

namespace Stepdash {

/// The colour of a locked block by the taps it still needs: with the
/// defaults red one tap from breaking, cyan at 50 taps or more, the hue
/// turning evenly between (or, with `useColor`, between two skin colours).
class BlockColorManager : public GameFramework::Template::SingletonTemplate<BlockColorManager> {
 public:
  bool useColor = false;
  engine::Color begin = engine::Color::white();
  engine::Color end = engine::Color::white();
  float a = 1;
  /// Degrees.
  float hBegin = 0;
  float hEnd = 180;
  /// 0-255.
  float s = 210;
  float b = 210;
  int blockValueBegin = 1;
  int blockValueEnd = 50;

  static BlockColorManager* Instance() { return SingletonTemplate::Instance(); }
  int BlockValueBegin() const { return blockValueBegin; }
  int BlockValueEnd() const { return blockValueEnd; }

  engine::Color GetBlockColor(int blockValue, bool inverse) const;
  engine::Color GetBlockColorPercent(float percent, bool inverse) const;
};

/// The skin's colour of a block one tap from breaking (`begin`).
class SkinItemApplicator_BlockBegin : public VorAvod::SkinItemApplicator_ColorBase {
 public:
  engine::Ref<BlockColorManager> blockColorManager;

 protected:
  void OnColorChange(const engine::Color& color) override;
};

/// The skin's colour of a block far from breaking (`end`).
class SkinItemApplicator_BlockEnd : public VorAvod::SkinItemApplicator_ColorBase {
 public:
  engine::Ref<BlockColorManager> blockColorManager;

 protected:
  void OnColorChange(const engine::Color& color) override;
};

}  // namespace Stepdash
