#include "game_flow/game_mode_manager.h"

#include "engine/core/static_reset.h"

namespace UniGameMode {

void GameModeManager::Awake() {
  SingletonTemplate::Awake();
  if (!IsSingletonHolder()) return;
  // The reset stands for a new process: a fresh run starts in the default mode.
  static const bool registered = (engine::StaticReset::Register(&ResetProcessGameMode), true);
  (void)registered;
  gameMode = processGameMode_.value_or(defaultGameMode);
  processGameMode_ = gameMode;
  onGameModeChange.Raise();
}

void GameModeManager::SetGameMode(const std::string& mode) {
  if (mode == gameMode) return;
  gameMode = mode;
  if (IsSingletonHolder()) processGameMode_ = gameMode;
  onGameModeChange.Raise();
}

}  // namespace UniGameMode
