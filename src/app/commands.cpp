#include "app/cli.h"
#include "app/commands.h"

namespace app {

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"play", "play [--window WxH] [--fullscreen] [--headless] [--frames N] [--fixed-dt S] [--screenshot FILE.png] [--stats] [--dpi D] [--scene Race|TestScene] [--autopilot] [--seed S]",
       "open the game window (the default command)", &RunPlay},
      {"prefs", "prefs list | get KEY | set KEY VALUE [--string] | delete KEY",
       "show or change the stored values (integers, or strings with --string)", &RunPrefs},
      {"course", "course [--level N] [--json]", "print a level's generated course (the stored level by default)",
       &RunCourse},
      {"race",
       "race --headless [--level N] [--max-seconds T] [--seed S] [--stick X,Y] [--autopilot] [--opponents-only] [--input FILE] [--dpi D] [--report FILE] [--trace FILE]",
       "play one race without a window and print a JSON report", &RunRace},
      {"bench", "bench [--level N] [--seconds T] [--json]", "measure a headless race's cost per frame and step", &RunBench},
  };
  return commands;
}

}  // namespace app
