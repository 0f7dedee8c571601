#include "app/cli.h"
#include "app/commands.h"

namespace app {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"play", "play [--window WxH] [--fullscreen] [--headless] [--frames N] [--fixed-dt S] [--screenshot FILE.png] [--stats] [--dpi D]",
       "open the game window (the default command)", &RunPlay},
      {"prefs", "prefs list | get KEY | set KEY VALUE [--string] | delete KEY",
       "show or change the stored values (integers, or strings with --string)", &RunPrefs},
  };
  return commands;
}

}  // namespace app
