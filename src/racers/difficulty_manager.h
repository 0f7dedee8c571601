#pragma once

#include <deque>
#include <vector>

#include "game_flow/game_behaviour_singleton_template.h"

namespace Stepdash {

/// Adapts the race to how often the player wins: keeps the outcomes of the
/// last few completed managed levels (won = finished first), turns them into
/// a win rate, and hands the rubber banding the target placement of the
/// first difficulty row that covers that rate. The first levels are not
/// managed.
class DifficultyManager : public GameFramework::GameBehaviourSingletonTemplate<DifficultyManager> {
 public:
  /// One row of the table.
  struct DifficultyParameters {
    /// The row applies to win rates up to and including this value.
    float winRateMax = 0.1f;
    /// Target placement handed to the rubber banding.
    int rubberBanding_targetMainPlayerRanking = 1;
  };

  /// First level number that is managed.
  int startManageDifficultyByWinRate_LevelIndex = 3;
  /// Completed levels kept, and the divisor of the win rate (also while
  /// fewer are recorded).
  int averageStatisticWindow_InGamePlayed = 3;
  /// Rows in ascending order of `winRateMax`.
  std::vector<DifficultyParameters> difficulties;
  /// Outcomes of the recent managed completions, oldest first; true = won.
  /// Lives in memory only: it survives scene reloads, not the program.
  static inline std::deque<bool> winLossSequence;
  /// Last computed win rate.
  float winRate = 0;
  /// The current level is managed.
  bool manageDifficultyThisLevel = false;

  /// The win rate of `winLossSequence` over the window; `winRate` when the
  /// window is empty.
  float ComputeWinRate() const;
  /// The first row whose `winRateMax` covers `rate`, or null.
  const DifficultyParameters* SelectDifficulty(float rate) const;

 protected:
  void OnLoadGame() override;
  void OnLevelCompleted() override;
};

}  // namespace Stepdash
