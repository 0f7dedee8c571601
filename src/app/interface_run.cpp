#include "app/interface_run.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "engine/input/scripted_input.h"
#include "engine/ui/ui_tree.h"

namespace app {

void DeclareUiTree(CLI::App& command, std::optional<std::string>& file) {
  flags::Text(command, "--ui-tree", file, "FILE",
              "at exit, write the visible interface to FILE as JSON");
}

bool LoadInputScript(const char* command, const std::string& path, CommandIo& io) {
  std::string error;
  if (engine::ScriptedInput::Load(path, &error)) return true;
  // The message names the file and the entry at fault.
  io.err << "stepdash: " << command << ": --input: " << error << "\n";
  return false;
}

int FinishInterface(const char* command, const std::optional<std::string>& uiTree, CommandIo& io) {
  int status = 0;
  if (uiTree) {
    std::string error;
    if (!engine::ui::UiTree::Write(*uiTree, &error)) {
      io.err << "stepdash: " << command << ": --ui-tree: " << error << "\n";
      status = 1;
    }
  }
  // Each one was logged as it failed; the run as a whole fails too, so a
  // screen that lost a button fails its test instead of passing quietly.
  for (const std::string& path : engine::ScriptedInput::failedTaps()) {
    io.err << "stepdash: " << command << ": --input: no visible, interactable element \"" << path
           << "\" when its tap was due\n";
    status = 1;
  }
  return status;
}

}  // namespace app
