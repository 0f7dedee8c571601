#pragma once

#include <optional>
#include <string>

#include "app/cli.h"

namespace app {

/// `--ui-tree FILE` of play and race.
void DeclareUiTree(CLI::App& command, std::optional<std::string>& file);

/// Installs the `--input` script; false, with the message on stderr, when
/// the script cannot be used (the command then exits 2).
bool LoadInputScript(const char* command, const std::string& path, CommandIo& io);

/// At the end of a run, while its scene is still there: writes the visible
/// interface to `uiTree` when asked and tells of every named tap that found
/// no element. 1 when either went wrong, else 0.
int FinishInterface(const char* command, const std::optional<std::string>& uiTree, CommandIo& io);

}  // namespace app
