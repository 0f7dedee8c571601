/*
 * Ties skins and game modes together in both directions: a mode change selects the matching skin,
 * and a skin's string item sets the mode.
 */
#include "skins/game_mode_skins.h"

#include "game_flow/game_mode_manager.h"

namespace VorAvod {

void SelectSkinOnGameMode::Awake() {
  SkinSelector::Awake();
  gameModeChange_ = engine::Subscription(UniGameMode::GameModeManager::onGameModeChange,
                                         [this] { OnGameModeChange(); });
}

void SelectSkinOnGameMode::OnDestroy() {
  // The handler captures `this`, so the subscription ends before the base class tears down and no
  // later mode change can reach a dead selector.
  gameModeChange_.Reset();
  SkinSelector::OnDestroy();
}

void SelectSkinOnGameMode::OnGameModeChange() {
  const UniGameMode::GameModeManager* modes = UniGameMode::GameModeManager::Instance();
  if (modes && modes->GameMode() == gameMode) SelectSkin();
}

void SkinItemApplicator_SetGameMode::OnStringChange(const std::string& a_sValue) {
  if (!gameModeManager) gameModeManager = GetComponent<UniGameMode::GameModeManager>();
  if (UniGameMode::GameModeManager* modes = gameModeManager.Get()) modes->SetGameMode(a_sValue);
}

}  // namespace VorAvod
