/*
 * Switches the race scene to a named mode through the scene's own toggles. SelectGameMode finds
 * the radio button that carries the mode, turns its toggle on and compares the manager's mode
 * before and after. GameModeSelection is a component that makes this call from its first Update
 * and then destroys its own object.
 */
#include "harness/game_mode_selection.h"

#include <vector>

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/toggle.h"
#include "game_flow/game_mode_manager.h"
#include "game_flow/select_mode_radio_button.h"
#include "scenes/cover_controls_setup.h"

namespace harness {

// The match is exact, upper and lower case included.
bool IsKnownGameMode(const std::string& mode) {
  for (const char* known : scenes::kRaceGameModes)
    if (mode == known) return true;
  return false;
}

std::string KnownGameModes() {
  std::string names;
  for (const char* known : scenes::kRaceGameModes) {
    if (!names.empty()) names += ", ";
    names += known;
  }
  return names;
}

bool SelectGameMode(const std::string& mode) {
  const UniGameMode::GameModeManager* modes = UniGameMode::GameModeManager::Instance();
  if (!modes) {
    engine::Log::Warning("SelectGameMode : " + mode + " : the scene has no GameModeManager");
    return false;
  }
  const std::string before = modes->GameMode();
  std::vector<UniGameMode::SelectModeRadioButton*> buttons;
  engine::FindObjectsOfType(buttons);
  for (UniGameMode::SelectModeRadioButton* button : buttons) {
    engine::ui::Toggle* toggle = button->button.Get();
    // A matching button without a toggle is passed over, and the search goes on to the next.
    if (button->gameMode != mode || !toggle) continue;
    toggle->SetIsOn(true);
    return modes->GameMode() != before;
  }
  engine::Log::Warning("SelectGameMode : " + mode + " : no mode toggle offers it");
  return false;
}

GameModeSelection* GameModeSelection::Install(const std::string& mode) {
  auto* selection = engine::ComponentBuilderUtility::BuildComponent<GameModeSelection>();
  selection->gameMode = mode;
  return selection;
}

void GameModeSelection::Update() {
  SelectGameMode(gameMode);
  // Runs whether or not the mode changed, so a failed selection is not tried again in later
  // frames.
  engine::Destroy(gameObject());
}

}  // namespace harness
