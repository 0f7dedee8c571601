#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class VSGameMode;

/// Sets the versus mode's racer count from the stored level when it is
/// created (before the scene's first load): no opponent before
/// `firstLevelWithOpponent`, then `startOpponentCount` growing by
/// `opponentCountIncreaseByLevel` per level up to `finalOpponentCount`.
/// Every restart reloads the scene, so a completed level shows its new
/// count on the next play.
class VSGameMode_LevelProgression_OpponentCount : public engine::Behaviour {
 public:
  /// Apply the progression; otherwise the designer's count stays.
  bool active = true;
  engine::Ref<VSGameMode> vsGameMode;
  int firstLevelWithOpponent = 2;
  int startOpponentCount = 1;
  int opponentCountIncreaseByLevel = 1;
  int finalOpponentCount = 20;

  /// Opponents at a stored level (never below 0).
  int OpponentCountForLevel(int level) const;
  /// Writes the count of the stored level into the mode.
  void Apply();

  void Awake() override { Apply(); }
};

}  // namespace Stepdash
