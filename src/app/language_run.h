#pragma once

#include <optional>
#include <string>

#include "app/cli.h"

namespace app {

/// `--language CODE` of play and race: declares the flag.
void DeclareLanguage(CLI::App& command, std::optional<std::string>& language);
/// Refuses a language the game does not ship, naming the ones it does.
void CheckLanguage(const std::optional<std::string>& language);
/// Plays this run in the language without storing it (once the run's
/// session has reset the engine).
void UseLanguageForRun(const std::optional<std::string>& language);

}  // namespace app
