/*
 * Holds the table of subcommands, pairing each name and help line with the function that declares
 * its flags and returns what runs it.
 */
#include "app/commands.h"

#include "app/cli.h"

namespace app {

// In the order `stepdash --help` lists them.
const std::vector<Command>& Commands() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // returned reference. A new subcommand needs a row here besides its declaration in the header.
  static const std::vector<Command> commands = {
      {"play", "open the game window (the default command)", &DeclarePlay},
      {"prefs", "show or change the stored values (integers, or strings with --string)",
       &DeclarePrefs},
      {"course", "print a level's generated course (the stored level by default)", &DeclareCourse},
      {"race", "play one race without a window and print a JSON report", &DeclareRace},
      {"bench", "measure a headless race's cost per frame and step", &DeclareBench},
      {"balance", "play many headless races per level and chart how hard each level is",
       &DeclareBalance},
      {"shop", "list the skins and wallets, pay into a locked skin, or choose a skin",
       &DeclareShop},
      {"skins", "list every skin of the race scene by layer: id, price, colours, choice, lock",
       &DeclareSkins},
  };
  return commands;
}

}  // namespace app
