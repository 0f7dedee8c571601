/*
 * Supplies the game mode flag with its check, and the mode and score values of a report. Both
 * lookups tolerate a scene without the manager they ask.
 */
#include "app/game_mode_run.h"

#include "game_flow/game_mode_manager.h"
#include "game_flow/score_counter.h"
#include "game_flow/score_manager.h"
#include "harness/game_mode_selection.h"

namespace app {

void DeclareGameMode(CLI::App& command, std::optional<std::string>& mode) {
  flags::Text(command, "--mode", mode, "NAME",
              "select the game mode NAME on the cover, as a tap on its toggle would (" +
                  harness::KnownGameModes() + ")");
}

void CheckGameMode(const std::optional<std::string>& mode) {
  // An absent flag passes. The known modes come from the same harness source as the help text, so
  // both name the same ones.
  if (mode && !harness::IsKnownGameMode(*mode)) {
    throw UsageError("--mode: unknown game mode '" + *mode +
                     "' (known: " + harness::KnownGameModes() + ")");
  }
}

std::string GameModeName() {
  const UniGameMode::GameModeManager* modes = UniGameMode::GameModeManager::Instance();
  return modes ? modes->GameMode() : "None";
}

void AddScores(nlohmann::ordered_json& report) {
  const GameFramework::SimpleGame::ScoreManager* scores =
      GameFramework::SimpleGame::ScoreManager::Instance();
  report["score"] = scores ? scores->Score() : 0;
  // Written even without a score manager, so both keys are present in the report.
  report["bestScore"] = GameFramework::SimpleGame::CurrentBestScore();
}

}  // namespace app
