#include <ostream>

#include "app/commands.h"

namespace app {

int RunPlay(Args& args, CommandIo& io) {
  args.Finish();
  io.err << "stepdash: the game window is not built yet\n";
  return 1;
}

}  // namespace app
