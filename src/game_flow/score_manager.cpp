/*
 * Writes the score and the stored best, raising events after the writes so listeners can read the
 * new values. Best-score reads and writes go through the virtual BestScoreSaveKey, so the per-mode
 * class redirects both by overriding it. A mode change writes nothing and only announces that
 * another best now applies.
 */
#include "game_flow/score_manager.h"

#include "engine/storage/key_value_store.h"
#include "game_flow/game_mode_manager.h"

namespace GameFramework::SimpleGame {

int ScoreManager::BestScore() const { return engine::KeyValueStore::GetInt(BestScoreSaveKey(), 0); }

void ScoreManager::SetScore(int value) {
  score = value;
  // An equal score is no record: the best and the flag stay as they are.
  if (saveBestScore && BestScore() < value) {
    engine::KeyValueStore::SetInt(BestScoreSaveKey(), value);
    onBestScoreChange.Raise();
    // Set after the best-score listeners have run but before onScoreChange is raised.
    highScoreBeaten = true;
  }
  onScoreChange.Raise();
}

void ScoreManager::AddScore(int value) {
  SetScore(score + value);
  onAddScore.Raise(value);
}

void ScoreManager::SetBestScore(int value) {
  engine::KeyValueStore::SetInt(BestScoreSaveKey(), value);
  onBestScoreChange.Raise();
}

void ScoreManager::OnLoadGame() {
  SetScore(0);
  // Cleared after SetScore, because with a stored best below 0 the reset to 0 would itself set the
  // flag.
  highScoreBeaten = false;
}

std::string ScoreManager_GameMode::BestScoreSaveKey() const {
  const UniGameMode::GameModeManager* modes = UniGameMode::GameModeManager::Instance();
  if (!modes || modes->IsDefaultGameMode()) return bestScore_saveKey;
  return bestScore_saveKey + "_" + modes->GameMode();
}

void ScoreManager_GameMode::OnAwake() {
  ScoreManager::OnAwake();
  if (!IsSingletonHolder()) return;
  gameModeChange_ = engine::Subscription(UniGameMode::GameModeManager::onGameModeChange,
                                         [] { onBestScoreChange.Raise(); });
}

void ScoreManager_GameMode::OnAwakeEnd() {
  gameModeChange_.Reset();
  ScoreManager::OnAwakeEnd();
}

}  // namespace GameFramework::SimpleGame
