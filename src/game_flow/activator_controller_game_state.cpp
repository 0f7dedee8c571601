/*
 * Keeps an activator on the screen that matches the game's current phase. The change event carries
 * no phase, so the first selection and the later ones both read it afresh through ScreenIndex.
 */
#include "game_flow/activator_controller_game_state.h"

#include "engine/core/log.h"
#include "game_flow/game.h"
#include "game_flow/game_state.h"
#include "presentation/activator.h"

namespace GameFramework {

int ActivatorController_GameState::ScreenIndex() {
  const Game* game = Game::Instance();
  // The cast ties the activator's group order to the values of EGameState: a game over, value 2,
  // selects group 2. Reordering one without the other would show the wrong screen.
  return static_cast<int>(game ? game->State() : EGameState::Cover);
}

void ActivatorController_GameState::Awake() {
  stateChangeSubscription_ =
      engine::Subscription(Game::onGameStateChange, [this] { OnGameStateChange(); });
  Stepdash::Activator* screens = activator.Get();
  if (!screens) {
    engine::Log::Warning("ActivatorController_GameState : Awake : no activator set");
    return;
  }
  screens->SetFirstActiveState(ScreenIndex());
}

void ActivatorController_GameState::OnDestroy() { stateChangeSubscription_.Reset(); }

void ActivatorController_GameState::OnGameStateChange() {
  if (Stepdash::Activator* screens = activator.Get()) screens->SetSelectedIndex(ScreenIndex());
}

}  // namespace GameFramework
