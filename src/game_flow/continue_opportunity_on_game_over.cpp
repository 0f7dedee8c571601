/*
 * Passes each game over on to ContinueManager, which opens an offer or confirms at once; without a
 * manager neither happens and a warning is logged.
 */
#include "game_flow/continue_opportunity_on_game_over.h"

#include "engine/core/log.h"
#include "game_flow/continue_manager.h"

namespace GameFramework::SimpleGame {

void ContinueOpportunity_OnGameOver::OnGameOver() {
  ContinueManager* manager = ContinueManager::Instance();
  if (!manager) {
    engine::Log::Warning("ContinueOpportunity_OnGameOver : OnGameOver : no ContinueManager");
    return;
  }
  manager->NotifyContinueOpportunity();
}

}  // namespace GameFramework::SimpleGame
