#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace harness {

/// What one headless race of the balancing lab came to, read from its report
/// and its trace.
struct BalanceRace {
  int level = 0;
  int seed = 0;
  /// "LevelCompleted", "GameOver", "TimeLimit", "OpponentsDone", or "Failed"
  /// when the race did not run.
  std::string result;
  int playerRank = 0;
  int racers = 0;
  bool playerFinished = false;
  /// When the player reached the level end (seconds), or negative.
  double finishSeconds = -1;
  int opponentsFinished = 0;
  int opponentsDied = 0;
  /// Shortcuts taken by anyone: the opponents' jumps, and the player's
  /// landings more than three steps further down.
  int jumps = 0;
  int boosts = 0;
  int pushes = 0;
  int gems = 0;
  int continuesOffered = 0;

  bool PlayerWon() const { return result == "LevelCompleted" && playerRank == 1; }
};

/// Reads a race from the race command's report and trace lines; a report
/// that is not one gives a "Failed" race.
BalanceRace ReadBalanceRace(int level, int seed, const std::string& reportText,
                            const std::string& traceText);

/// The lab's figures for one level.
struct BalanceLevel {
  int level = 0;
  int races = 0;
  int failedRaces = 0;
  double winRate = 0;
  /// Over the races the player finished; zero when none.
  double finishTimeMean = 0;
  double finishTimeSpread = 0;
  double finishTimeMin = 0;
  double finishTimeMax = 0;
  int finishedRaces = 0;
  double rankMean = 0;
  double rankSpread = 0;
  /// Races that ended with the player at rank 1, 2, ... (index 0 is rank 1).
  std::vector<int> rankCounts;
  double opponentsFinishedMean = 0;
  double opponentsDiedMean = 0;
  double jumpsMean = 0;
  double boostsMean = 0;
  double pushesMean = 0;
  double gemsMean = 0;
  int continuesOffered = 0;
};

/// Per level, in level order. The same races give the same figures,
/// whatever order they were played in.
std::vector<BalanceLevel> SummariseBalance(std::vector<BalanceRace> races);

nlohmann::json BalanceJson(const std::vector<BalanceLevel>& levels, const nlohmann::json& settings);
/// One line a level, the same figures as the JSON's, with a header line.
std::string BalanceCsv(const std::vector<BalanceLevel>& levels);

/// The charts: win rate, finish-time band, rank distribution and opponents
/// dying, per level, as PNGs in `dir` ("win_rate.png", "finish_time.png",
/// "ranks.png", "opponents_died.png"). False with a message when one cannot
/// be written.
bool DrawBalanceCharts(const std::vector<BalanceLevel>& levels, const std::string& dir,
                       std::string* error);

}  // namespace harness
