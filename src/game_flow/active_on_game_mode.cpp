/*
 * Reacts to changes of game mode in two ways: one component switches an object on or off by a list
 * of modes, the other restarts the game.
 */
#include "game_flow/active_on_game_mode.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game_flow/game.h"
#include "game_flow/game_mode_manager.h"

namespace UniGameMode {

bool ActiveOnGameMode::IsOnIn(const std::string& mode) const {
  const bool listed = std::find(gameModes.begin(), gameModes.end(), mode) != gameModes.end();
  // Flips the lookup when active is clear: a listed mode then gives true != true, so off, and an
  // unlisted one false != true, so on. An empty list means off in every mode with active set, and
  // on in every mode without it.
  return listed != !active;
}

void ActiveOnGameMode::Apply() {
  const GameModeManager* modes = GameModeManager::Instance();
  engine::GameObject* target = controlledObject.Get();
  if (!modes || !target) return;
  target->SetActive(IsOnIn(modes->GameMode()));
}

void ActiveOnGameMode::Awake() {
  if (!controlledObject) controlledObject = gameObject();
  // Held until OnDestroy rather than until disable, so an object that switched itself off can be
  // switched on again by a later mode.
  gameModeChange_ = engine::Subscription(GameModeManager::onGameModeChange, [this] { Apply(); });
  Apply();
}

void ActiveOnGameMode::OnDestroy() { gameModeChange_.Reset(); }

void RestartOnGameModeChange::Awake() {
  gameModeChange_ =
      engine::Subscription(GameModeManager::onGameModeChange, [this] { OnGameModeChange(); });
}

void RestartOnGameModeChange::OnDestroy() { gameModeChange_.Reset(); }

void RestartOnGameModeChange::OnGameModeChange() {
  GameFramework::Game* game = GameFramework::Game::Instance();
  if (!game || !game->firstGameLoadEnd) return;
  engine::Log::Info("RestartOnGameModeChange : OnGameModeChange : Restart");
  game->Restart();
}

}  // namespace UniGameMode
