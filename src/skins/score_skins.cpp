/*
 * Passes a skin's bool item on to the score manager's `saveBestScore`, finding the manager on the
 * same object if none is set and logging a warning if there is none.
 */
#include "skins/score_skins.h"

#include "engine/core/log.h"
#include "game_flow/score_manager.h"

namespace Stepdash {

void SkinItemApplicator_Score_SaveBestScore::OnBoolChange(bool a_bValue) {
  if (!scoreManager) scoreManager = GetComponent<GameFramework::SimpleGame::ScoreManager>();
  GameFramework::SimpleGame::ScoreManager* manager = scoreManager.Get();
  if (!manager) {
    engine::Log::Warning(
        "SkinItemApplicator_Score_SaveBestScore : OnBoolChange : no ScoreManager to switch");
    return;
  }
  manager->saveBestScore = a_bValue;
}

}  // namespace Stepdash
