/*
 * Adds the race scene's mode, score and debug managers, and makes the two racer spawners follow
 * the current mode. The skin applicators are tied to their skins only by item name, and the
 * spawner switches to their modes by position in kRaceGameModes.
 */
#include "scenes/game_modes_setup.h"

#include <string>

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "game_flow/active_on_game_mode.h"
#include "game_flow/debug_manager.h"
#include "game_flow/game_mode_manager.h"
#include "game_flow/score_manager.h"
#include "scenes/cover_controls_setup.h"
#include "skins/game_mode_skins.h"
#include "skins/score_skins.h"

namespace scenes {
namespace {

using engine::GameObject;

}  // namespace

void AddGameModesToRaceScene() {
  GameObject* modes = GameObject::Create("GameModeManager");
  modes->AddComponent<UniGameMode::GameModeManager>();
  modes->AddComponent<VorAvod::SkinItemApplicator_SetGameMode>()->skinItemName = kGameModeSkinItem;
  modes->AddComponent<UniGameMode::RestartOnGameModeChange>();

  GameObject* scores = GameObject::Create("ScoreManager");
  scores->AddComponent<GameFramework::SimpleGame::ScoreManager_GameMode>();
  // The mode's skin says whether a play may set a new best.
  scores->AddComponent<Stepdash::SkinItemApplicator_Score_SaveBestScore>()->skinItemName =
      kSaveBestScoreSkinItem;

  auto* debug = engine::ComponentBuilderUtility::BuildComponent<GameFramework::DebugManager>();
  debug->debugEnabled = GameFramework::DebugManager::debugRequested;
}

void SwitchRacerModesByGameMode(GameObject& versus, GameObject& solo) {
  // Both wait switched off, so only the current mode's spawner ever wakes.
  versus.SetActive(false);
  // Switching off comes before the switches are built, so neither spawner is active when they
  // start deciding. They sit on an object of their own because a component on a switched-off
  // spawner could not wake to turn it on.
  solo.SetActive(false);
  GameObject* switches = GameObject::Create("RacerModes");
  auto* onVersus = switches->AddComponent<UniGameMode::ActiveOnGameMode>();
  onVersus->controlledObject = &versus;
  // The order of kRaceGameModes matters here: entry 0 goes with the versus spawner and entry 1
  // with the solo one.
  onVersus->gameModes = {kRaceGameModes[0]};
  auto* onSolo = switches->AddComponent<UniGameMode::ActiveOnGameMode>();
  onSolo->controlledObject = &solo;
  onSolo->gameModes = {kRaceGameModes[1]};
}

}  // namespace scenes
