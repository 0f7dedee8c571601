#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/cli.h"

namespace app {

/// `--mode NAME` of play and race: declares the flag.
void DeclareGameMode(CLI::App& command, std::optional<std::string>& mode);
/// Refuses a mode the race does not offer, naming the ones it does.
void CheckGameMode(const std::optional<std::string>& mode);

/// The current game mode of the scene, "None" without a mode manager.
std::string GameModeName();
/// The report's "score" and "bestScore" (of the current mode), 0 without a
/// score manager.
void AddScores(nlohmann::ordered_json& report);

}  // namespace app
