#pragma once

#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"
#include "touch_input/shuffled_int_mapping.h"

namespace VorAvod {

class SkinLayer;

/// Level themes: at every load the layer shows the skin of the level. The
/// first levels take the layer's skins in order, later ones cycle through a
/// shuffled order in which no theme follows itself.
class SelectSkinLayerIndexFromLevelIndex : public GameFramework::GameBehaviour {
 public:
  engine::Ref<SkinLayer> skinLayer;
  /// Levels per theme before the loop (0: one; -1: counts down).
  int changePeriod_beforeLoop = 0;
  /// Levels per theme in the loop (0: one; -1: counts down).
  int changePeriod_inLoop = 0;
  int shuffledIndexSeed = 0;
  int differentLoopCount = 10;
  RevUravorade::ShuffledIntMapping shuffledIndicesMapping;
  /// The level the last load showed, 0-based.
  int currentLevelIndex = 0;

  /// The layer's index for a 0-based level.
  int SkinIndexForLevel(int a_iLevelIndex) const;
  /// Builds the shuffled order from `shuffledIndexSeed`. The race's own
  /// generator is put back as it was, so building it changes no race.
  void InitializedIndexMapping();

 protected:
  void OnLoadGame() override;
};

}  // namespace VorAvod
