#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace app_test {
namespace {

/// The command line's own promises, over the real binary: what a flag means,
/// what a usage error looks like, what the help lists.
class CommandLineTest : public testing_support::StepdashBinaryTest {
 protected:
  int Run(const std::string& args) const { return RunStepdash(args, "out.txt", "err.txt", "data"); }
};

// Values that look like flags stay values; numbers are decimal; the global
// --data-dir is taken after the command too, the last one winning.
TEST_F(CommandLineTest, ValuesKeepTheirMeaning) {
  ASSERT_EQ(Run("prefs set Key -5"), 0) << Read("err.txt");
  ASSERT_EQ(Run("prefs get Key"), 0) << Read("err.txt");
  EXPECT_EQ(Read("out.txt"), "-5\n");
  EXPECT_EQ(Run("prefs --data-dir " + dir + "/other get Key"), 1) << "the later --data-dir wins";
  ASSERT_EQ(Run("prefs --data-dir " + dir + "/data get Key"), 0) << Read("err.txt");
  EXPECT_EQ(Read("out.txt"), "-5\n");

  ASSERT_EQ(Run("course --level 010"), 0) << Read("err.txt");
  EXPECT_EQ(Read("out.txt").rfind("level 10 ", 0), 0u) << Read("out.txt");

  const std::string race = "race --headless --level 2 --seed 4 --max-seconds 0.5 ";
  ASSERT_EQ(Run(race + "--stick=-0.3,0.7"), 0) << Read("err.txt");
  const std::string joined = Read("out.txt");
  ASSERT_EQ(Run(race + "--stick -0.3,0.7"), 0) << Read("err.txt");
  EXPECT_EQ(Read("out.txt"), joined);
  ASSERT_EQ(Run(race + "--stick 0.3,0.7"), 0) << Read("err.txt");
  EXPECT_NE(Read("out.txt"), joined) << "the stick's sign reaches the racer";
}

// Every usage error exits 2, prints nothing on stdout and names what is
// wrong above the usage of the command it belongs to.
TEST_F(CommandLineTest, UsageErrorsNameTheFaultAndShowTheUsage) {
  struct Case {
    const char* args;
    const char* named;
    const char* usage;
  };
  const std::vector<Case> cases = {
      {"bogus", "unknown command 'bogus'", "usage: stepdash"},
      {"--frames 3", "unknown command '3'", "usage: stepdash"},
      {"race --headless --level 0", "--level takes a whole number from 1", "usage: stepdash race"},
      {"race --headless --seed 0x10", "--seed takes a whole number", "usage: stepdash race"},
      // Numbers are plain: an optional minus and digits, a decimal point for fractions.
      {"race --headless --level +5", "--level takes a whole number", "usage: stepdash race"},
      {"race --headless --level ' 5'", "--level takes a whole number", "usage: stepdash race"},
      {"race --headless --max-seconds 1e2", "--max-seconds takes a number", "usage: stepdash race"},
      {"race --headless --max-seconds 0x1p3", "--max-seconds takes a number",
       "usage: stepdash race"},
      {"race --headless --stick=0.1,inf", "--stick takes", "usage: stepdash race"},
      {"race --headless --max-seconds 0.01", "--max-seconds takes a number from 0.02",
       "usage: stepdash race"},
      {"race --headless --report=", "--report", "usage: stepdash race"},
      {"race --headless --input=", "--input", "usage: stepdash race"},
      {"race --headless --trace", "--trace", "usage: stepdash race"},
      {"race --headless --autopilot --input x.json", "choose one", "usage: stepdash race"},
      {"play --window 10x10", "--window takes WIDTHxHEIGHT", "usage: stepdash play"},
      {"play --scene Nowhere", "--scene takes Race, TestScene or SdkSample, not 'Nowhere'",
       "usage: stepdash play"},
      {"play --headless --screenshot a.png", "--screenshot needs a window", "usage: stepdash play"},
      {"play --headless --debug-panel", "--debug-panel needs a window", "usage: stepdash play"},
      {"bench --seconds 0", "--seconds takes a number from 0.1 to 3600", "usage: stepdash bench"},
      {"prefs set A 1.5", "not a 32-bit whole number", "usage: stepdash prefs set"},
      {"prefs get", "KEY", "usage: stepdash prefs get"},
      {"course --json --fast", "--fast", "usage: stepdash course"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args), 2);
    const std::string err = Read("err.txt");
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    EXPECT_NE(err.find(c.usage), std::string::npos) << err;
    EXPECT_EQ(Read("out.txt"), "");
  }
}

// The top help lists every command with its flags; a command's own help
// lists its flags and no other command's.
TEST_F(CommandLineTest, HelpListsEveryCommandAndItsFlags) {
  ASSERT_EQ(Run("--help"), 0);
  const std::string all = Read("out.txt");
  const std::vector<std::string> expected = {
      "play",         "--window", "--fullscreen",  "--headless", "--frames",    "--fixed-dt",
      "--screenshot", "--stats",  "--dpi",         "--scene",    "--autopilot", "--seed",
      "prefs",        "list",     "get",           "set",        "delete",      "course",
      "--json",       "race",     "--max-seconds", "--stick",    "--input",     "--opponents-only",
      "--report",     "--trace",  "bench",         "--seconds",  "--data-dir"};
  for (const std::string& word : expected) EXPECT_NE(all.find(word), std::string::npos) << word;

  ASSERT_EQ(Run("race --help"), 0);
  const std::string race = Read("out.txt");
  EXPECT_NE(race.find("usage: stepdash race"), std::string::npos) << race;
  EXPECT_NE(race.find("--opponents-only"), std::string::npos) << race;
  EXPECT_EQ(race.find("--window"), std::string::npos) << race;
  ASSERT_EQ(Run("prefs set --help"), 0);
  EXPECT_NE(Read("out.txt").find("--string"), std::string::npos);
}

// The physics check is a tool for long sessions: on, it reports its count
// at the end whatever the run did; off, it stays out of the output.
TEST_F(CommandLineTest, PhysicsChecksReportTheirCountAtTheEndOfAPlay) {
  const std::string play = "play --headless --autopilot --seed 11 --frames 240 --fixed-dt 0.02";
  ASSERT_EQ(Run(play + " --physics-checks"), 0) << Read("err.txt");
  EXPECT_NE(Read("out.txt").find("physics checks: 0 contacts named a body outside the world, 240 "
                                 "frames"),
            std::string::npos)
      << Read("out.txt");
  ASSERT_EQ(Run(play), 0) << Read("err.txt");
  EXPECT_EQ(Read("out.txt").find("physics checks"), std::string::npos);
}

}  // namespace
}  // namespace app_test
