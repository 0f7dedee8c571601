/*
 * Offers three moments for starting the first load: creation, first enable and first frame. They
 * share one helper, which only logs a warning when there is no Game.
 */
#include "game_flow/call_first_load_game.h"

#include "engine/core/log.h"
#include "game_flow/game.h"

namespace GameFramework {
namespace {

void CallFirstLoad(const char* starter) {
  Game* game = Game::Instance();
  if (!game) {
    engine::Log::Warning(std::string(starter) + " : CallFirstLoadGame : no Game in the scene");
    return;
  }
  game->CallFirstLoadGame();
}

}  // namespace

void CallFirstLoadGame_OnLastAwake::Awake() { CallFirstLoad("CallFirstLoadGame_OnLastAwake"); }

void CallFirstLoadGame_OnFirstEnable::OnEnable() {
  if (!firstEnable) return;
  // Cleared before the call, so an enable during the load cannot start it again; with no Game
  // present the one chance is used up as well.
  firstEnable = false;
  CallFirstLoad("CallFirstLoadGame_OnFirstEnable");
}

void CallFirstLoadGame_OnStart::Start() { CallFirstLoad("CallFirstLoadGame_OnStart"); }

}  // namespace GameFramework
