/*
 * Turns the stored level into a capped opponent count and writes it, plus one for the human, into
 * the versus mode.
 */
#include "standings/vs_game_mode_level_progression_opponent_count.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game_flow/level_manager.h"
#include "standings/vs_game_mode.h"

namespace Stepdash {

int VSGameMode_LevelProgression_OpponentCount::OpponentCountForLevel(int level) const {
  if (level < firstLevelWithOpponent) return 0;
  // Widened, so a huge stored level cannot overflow past the cap.
  const long long grown =
      static_cast<long long>(startOpponentCount) +
      static_cast<long long>(level - firstLevelWithOpponent) * opponentCountIncreaseByLevel;
  // With the default settings level 5 gives 1 + 3 * 1 = 4, and level 30 gives 29, cut to 20. The
  // outer `max` keeps negative settings from giving a negative count.
  return static_cast<int>(
      std::max(0LL, std::min(grown, static_cast<long long>(finalOpponentCount))));
}

void VSGameMode_LevelProgression_OpponentCount::Apply() {
  if (!active) return;
  VSGameMode* mode = vsGameMode.Get();
  if (!mode) {
    engine::Log::Warning("VSGameMode_LevelProgression_OpponentCount : Apply : no VSGameMode");
    return;
  }
  mode->startPlayerCount =
      OpponentCountForLevel(GameFramework::SimpleGame::LevelManager::Level()) + 1;
}

}  // namespace Stepdash
