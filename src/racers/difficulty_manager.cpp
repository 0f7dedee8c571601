/*
 * Works in two steps for each managed level. On load, the recorded outcomes become a win rate, the
 * rate picks a row, and the row's target placement goes to the rubber banding manager; on
 * completion, the main player's placement adds one outcome. manageDifficultyThisLevel is set on
 * load and read on completion, so both steps follow the same decision even if the level number
 * changes in between.
 */
#include "racers/difficulty_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game_flow/level_manager.h"
#include "racers/rubber_banding_manager.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

float DifficultyManager::ComputeWinRate() const {
  if (averageStatisticWindow_InGamePlayed <= 0) return winRate;
  const auto wins = std::count(winLossSequence.begin(), winLossSequence.end(), true);
  // With a window of 3, one recorded win gives 1/3 and not 1, and an empty history gives 0.
  return static_cast<float>(wins) / static_cast<float>(averageStatisticWindow_InGamePlayed);
}

const DifficultyManager::DifficultyParameters* DifficultyManager::SelectDifficulty(
    float rate) const {
  for (const DifficultyParameters& row : difficulties) {
    // The first match is taken, which is why the rows must ascend: with limits 0.1, 0.5 and 1, a
    // rate of 1/3 picks the 0.5 row.
    if (row.winRateMax >= rate) return &row;
  }
  return nullptr;
}

void DifficultyManager::OnLoadGame() {
  GameBehaviourSingletonTemplate::OnLoadGame();
  manageDifficultyThisLevel =
      GameFramework::SimpleGame::LevelManager::Level() >= startManageDifficultyByWinRate_LevelIndex;
  if (!manageDifficultyThisLevel) return;
  winRate = ComputeWinRate();
  const DifficultyParameters* row = SelectDifficulty(winRate);
  // When no row covers the rate, the rubber banding keeps the target it already has.
  if (!row) return;
  RubberBandingManager* banding = RubberBandingManager::Instance();
  if (!banding) {
    engine::Log::Warning(
        "DifficultyManager : OnLoadGame : no RubberBandingManager to set the target placement on");
    return;
  }
  banding->targetMainPlayerRanking = row->rubberBanding_targetMainPlayerRanking;
}

void DifficultyManager::OnLevelCompleted() {
  GameBehaviourSingletonTemplate::OnLevelCompleted();
  if (!manageDifficultyThisLevel) return;
  const PlayerManager* players = PlayerManager::Instance();
  const Player* main = players ? players->MainPlayer() : nullptr;
  const Placement* placement = main ? main->placement.Get() : nullptr;
  if (!placement) {
    engine::Log::Warning(
        "DifficultyManager : OnLevelCompleted : no main player's placement; nothing recorded");
    return;
  }
  winLossSequence.push_back(placement->Value() == 1);
  const int window = std::max(averageStatisticWindow_InGamePlayed, 0);
  // Drops the oldest outcomes first; a window of 0 or less empties the history.
  while (static_cast<int>(winLossSequence.size()) > window) {
    winLossSequence.pop_front();
  }
}

}  // namespace Stepdash
