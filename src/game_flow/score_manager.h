#pragma once

#include <string>

#include "engine/core/event.h"
#include "game_flow/game_behaviour_singleton_template.h"

namespace GameFramework::SimpleGame {

/// The score of the current play and the stored best score. Nothing in the
/// race adds score, so the score is 0 after every load and stays 0; the
/// analytics report that 0, and the best score keeps its stored value (0
/// for a new player). A skin item switches the best-score saving.
///
/// The class itself is abstract over the storage key only through
/// `BestScoreSaveKey()`; `ScoreManager_GameMode` keeps one best per mode.
class ScoreManager : public GameBehaviourSingletonTemplate<ScoreManager> {
 public:
  /// After every write of the score.
  static inline engine::StaticEvent<> onScoreChange;
  /// After every addition, with the amount added.
  static inline engine::StaticEvent<int> onAddScore;
  /// After every write of the best score, and when the mode changes.
  static inline engine::StaticEvent<> onBestScoreChange;

  /// Designer value: a higher score overwrites the stored best.
  bool saveBestScore = true;
  int score = 0;
  /// The current play has raised the best score.
  bool highScoreBeaten = false;

  /// The base storage key.
  static inline const std::string bestScore_saveKey = "BestScore";

  int Score() const { return score; }
  bool HighScoreBeaten() const { return highScoreBeaten; }
  /// The best stored under `BestScoreSaveKey()`, 0 when absent.
  int BestScore() const;
  /// "BestScore"; the per-mode variant adds the mode for non-default modes.
  virtual std::string BestScoreSaveKey() const { return bestScore_saveKey; }

  /// Writes the score: a higher one than the stored best becomes the best
  /// (while `saveBestScore`), then listeners hear of the score.
  void SetScore(int value);
  void AddScore(int value);
  /// Stores the best under the current key and tells the displays.
  void SetBestScore(int value);
  void NotifyBestScoreChange() { onBestScoreChange.Raise(); }

 protected:
  void OnLoadGame() override;
};

/// The best score kept per game mode: "BestScore" in the default mode,
/// "BestScore_" + the mode's name in the others; a change of mode refreshes
/// the best-score displays.
class ScoreManager_GameMode : public ScoreManager {
 public:
  std::string BestScoreSaveKey() const override;

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;

 private:
  engine::Subscription gameModeChange_;
};

}  // namespace GameFramework::SimpleGame
