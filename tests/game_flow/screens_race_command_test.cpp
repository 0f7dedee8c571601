#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace {

using ScreensRaceCommand = testing_support::StepdashBinaryTest;

// A headless race of level 3 with the bot finger, on a store of its own:
// the player's racer reaches the finish, the level is completed, and the
// stored level moves on to 4.
TEST_F(ScreensRaceCommand, TheAutopilotCompletesLevelThreeAndTheStoredLevelMovesOn) {
  ASSERT_EQ(RunStepdash("prefs set SimpleGame_Level 3"), 0);
  ASSERT_EQ(RunStepdash("prefs get SimpleGame_Level"), 0);
  ASSERT_EQ(Read("out.txt"), "3\n");
  ASSERT_EQ(RunStepdash("race --headless --autopilot --level 3 --trace " + dir + "/trace.jsonl"), 0)
      << Read("err.txt");
  const auto report = nlohmann::json::parse(Read("out.txt"), nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << Read("out.txt");
  EXPECT_EQ(report["level"], 3);
  EXPECT_EQ(report["result"], "LevelCompleted");
  EXPECT_EQ(report["storedLevel"], 4);
  ASSERT_EQ(RunStepdash("prefs get SimpleGame_Level"), 0);
  EXPECT_EQ(Read("out.txt"), "4\n");

  // The player's arrival comes first, then the completion, in the same frame.
  int reachFrame = -1, completedFrame = -1, reachLine = -1, completedLine = -1;
  const std::vector<nlohmann::json> trace = JsonLines("trace.jsonl");
  for (int n = 0; n < static_cast<int>(trace.size()); ++n) {
    const nlohmann::json& event = trace[static_cast<size_t>(n)];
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
}

}  // namespace
