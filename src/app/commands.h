#pragma once

#include "app/cli.h"

namespace app {

// Each subcommand lives in its own cmd_<name>.cpp, which declares its flags
// and returns what runs it.
CommandRun DeclarePlay(CLI::App& command);
CommandRun DeclarePrefs(CLI::App& command);
CommandRun DeclareRace(CLI::App& command);
CommandRun DeclareCourse(CLI::App& command);
CommandRun DeclareBench(CLI::App& command);
CommandRun DeclareBalance(CLI::App& command);
CommandRun DeclareShop(CLI::App& command);
CommandRun DeclareSkins(CLI::App& command);

}  // namespace app
