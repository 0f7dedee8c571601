#pragma once

#include "app/cli.h"

namespace app {

// Each subcommand lives in its own cmd_<name>.cpp.
int RunPlay(Args& args, CommandIo& io);
int RunPrefs(Args& args, CommandIo& io);
int RunRace(Args& args, CommandIo& io);
int RunCourse(Args& args, CommandIo& io);
int RunBench(Args& args, CommandIo& io);

}  // namespace app
