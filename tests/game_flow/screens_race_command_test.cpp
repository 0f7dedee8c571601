#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Result {
  int status = -1;
  std::string output;
};

Result RunStepdash(const std::string& arguments) {
  const std::string command = "\"" STEPDASH_BINARY "\" " + arguments + " 2>/dev/null";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A headless race of level 3 with the bot finger, on a store of its own:
// the player's racer reaches the finish, the level is completed, and the
// stored level moves on to 4.
TEST(ScreensRaceCommand, TheAutopilotCompletesLevelThreeAndTheStoredLevelMovesOn) {
  std::string pattern = (std::filesystem::temp_directory_path() / "stepdash-finish-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  const std::string data = "--data-dir " + dir + " ";
  const std::string trace = dir + "/trace.jsonl";

  ASSERT_EQ(RunStepdash(data + "prefs set SimpleGame_Level 3").status, 0);
  ASSERT_EQ(RunStepdash(data + "prefs get SimpleGame_Level").output, "3\n");
  const Result race = RunStepdash(data + "race --headless --autopilot --level 3 --trace " + trace);
  ASSERT_EQ(race.status, 0) << race.output;
  const auto report = nlohmann::json::parse(race.output, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << race.output;
  EXPECT_EQ(report["level"], 3);
  EXPECT_EQ(report["result"], "LevelCompleted");
  EXPECT_EQ(report["storedLevel"], 4);
  const Result stored = RunStepdash(data + "prefs get SimpleGame_Level");
  EXPECT_EQ(stored.output, "4\n");

  // The player's arrival comes first, then the completion, in the same frame.
  std::ifstream in(trace);
  std::string line;
  int reachFrame = -1, completedFrame = -1, reachLine = -1, completedLine = -1;
  for (int n = 0; std::getline(in, line); ++n) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << line;
    if (event["event"] == "reachLevelEnd" && event.value("racer", "") == "Player") {
      reachFrame = event["frame"];
      reachLine = n;
    }
    if (event["event"] == "levelCompleted") {
      completedFrame = event["frame"];
      completedLine = n;
    }
  }
  ASSERT_GE(reachLine, 0) << "the player never reached the level end";
  ASSERT_GE(completedLine, 0);
  EXPECT_LT(reachLine, completedLine);
  EXPECT_EQ(reachFrame, completedFrame);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
