#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace {

using json = nlohmann::json;

/// Runs the real `stepdash race --headless` with a finger, in a data folder of its own.
class AutopilotRaceTest : public testing_support::StepdashBinaryTest {
 protected:
  int Run(const std::string& args) const { return RunCommand("race --headless " + args); }
  int RunCommand(const std::string& args) const { return RunStepdash(args); }
  json Report() const { return json::parse(Read("out.txt")); }
  std::vector<json> Trace() const { return JsonLines("trace.jsonl"); }
  /// Index of the first trace line with this event (and phase), or -1.
  static int FirstIndex(const std::vector<json>& trace, const std::string& event,
                        const char* phase = nullptr) {
    for (size_t i = 0; i < trace.size(); ++i) {
      if (trace[i]["event"] != event) continue;
      if (phase && trace[i].value("phase", "") != phase) continue;
      return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(AutopilotRaceTest, TheBotFingerFinishesMostOfTheFirstTenLevels) {
  int completed = 0;
  std::string results;
  for (int level = 1; level <= 10; ++level) {
    ASSERT_EQ(Run("--autopilot --level " + std::to_string(level) + " --max-seconds 90"), 0)
        << Read("err.txt");
    const json report = Report();
    const std::string result = report["result"];
    results += std::to_string(level) + ": " + result + "\n";
    if (result == "LevelCompleted") ++completed;
  }
  EXPECT_GE(completed, 8) << results;
}

TEST_F(AutopilotRaceTest, ACleanRunCanWinAgainstAFullField) {
  // A full field of twenty opponents: a clean run at a full stick, keeping
  // to the stairs, takes the lead in the end when the rubber banding holds
  // the field back, and it is never out of the running.
  ASSERT_EQ(Run("--autopilot --autopilot-links off --level 25 --seed 2"), 0) << Read("err.txt");
  const json report = Report();
  ASSERT_EQ(report["result"], "LevelCompleted");
  int rank = 0;
  for (const json& r : report["racers"]) {
    if (r["isMainPlayer"] == true) rank = r["rank"];
  }
  ASSERT_EQ(report["racers"].size(), 21u);
  EXPECT_EQ(rank, 1);
}

TEST_F(AutopilotRaceTest, TheBotTakesAMarkedShortcutOnlyWhenToldItMay) {
  // Level 25 marks a shortcut near its start down to the coil below: with
  // links on the bot runs off there and comes down far down the course,
  // alive; with links off it keeps to the stairs.
  // With seed 1 the racer's body drops below the take-off step's top while
  // the ground sensor still holds that step: taken for standing, the bot
  // once planned its flight from the top and lost it; whether it goes or
  // not, it must not fall to its death.
  struct Case {
    const char* seed;
    const char* links;
    std::optional<bool> jumps;  // none: either way
  };
  for (const Case& c : {Case{"3", "on", true}, Case{"3", "off", false}, Case{"1", "on", {}}}) {
    SCOPED_TRACE(std::string("--seed ") + c.seed + " --autopilot-links " + c.links);
    ASSERT_EQ(Run(std::string("--autopilot --level 25 --max-seconds 6 --seed ") + c.seed +
                  " --autopilot-links " + c.links + " --trace " + dir + "/trace.jsonl"),
              0)
        << Read("err.txt");
    int longest = 0;
    bool killed = false;
    for (const json& line : Trace()) {
      if (line.value("racer", "") != "Player") continue;
      killed = killed || line["event"] == "kill";
      if (line["event"] != "changeStep" || line["from"].is_null() || line["to"].is_null()) continue;
      longest = std::max(longest, line["to"].get<int>() - line["from"].get<int>());
    }
    EXPECT_FALSE(killed);
    if (!c.jumps) continue;
    if (*c.jumps) {
      EXPECT_GT(longest, 70) << "a shortcut of seventy steps and more";
    } else {
      EXPECT_LE(longest, 12) << "no fall skips more than a stumble's worth";
    }
  }
  EXPECT_NE(Run("--autopilot-links off"), 0) << "the bot's switch needs the bot";
}

TEST_F(AutopilotRaceTest, TheRacerMovesOnlyAfterTheFirstFingerDown) {
  ASSERT_EQ(Run("--autopilot --level 2 --trace " + dir + "/trace.jsonl"), 0) << Read("err.txt");
  const std::vector<json> trace = Trace();
  const int down = FirstIndex(trace, "touch", "began");
  const int moved = FirstIndex(trace, "movementStart");
  ASSERT_GE(down, 0);
  ASSERT_GE(moved, 0);
  EXPECT_LT(down, moved);
  EXPECT_LT(trace[down]["frame"].get<int>(), trace[moved]["frame"].get<int>());
  // The same finger's tap started the play.
  EXPECT_EQ(trace[FirstIndex(trace, "gameStart")]["frame"], trace[down]["frame"]);
  // Nothing walked from one step to the next before the finger.
  for (int i = 0; i < down; ++i) {
    if (trace[i]["event"] != "changeStep") continue;
    EXPECT_TRUE(trace[i]["from"].is_null()) << trace[i].dump();
  }
}

TEST_F(AutopilotRaceTest, ScriptedTouchesSteerTheRacerToo) {
  // Down on the cover, then a finger held a little up and to the left.
  Write("touches.json", R"([
    {"frame": 3, "finger": 0, "phase": "began", "x": 200, "y": 250},
    {"frame": 5, "finger": 0, "phase": "moved", "x": 195, "y": 320},
    {"frame": 400, "finger": 0, "phase": "ended", "x": 195, "y": 320}
  ])");
  ASSERT_EQ(Run("--input " + dir + "/touches.json --level 1 --max-seconds 6 --trace " + dir +
                "/trace.jsonl"),
            0)
      << Read("err.txt");
  const std::vector<json> trace = Trace();
  const int down = FirstIndex(trace, "touch", "began");
  ASSERT_GE(down, 0);
  EXPECT_EQ(trace[down]["frame"], 4) << "frame 3 counted from 0 is the fourth frame";
  EXPECT_GT(FirstIndex(trace, "movementStart"), down);
  EXPECT_GE(FirstIndex(trace, "gameStart"), 0);
  const json report = Report();
  EXPECT_GT(report["racers"][0]["progress"].get<double>(), 1.5) << report.dump();
}

TEST_F(AutopilotRaceTest, InTheGameTheBotPlaysLevelAfterLevel) {
  // 60 seconds of play: the finish of each level is shown, then a tap
  // restarts on the next level's cover and another starts it.
  ASSERT_EQ(RunCommand("play --headless --autopilot --frames 3000 --fixed-dt 0.02 --seed 5"), 0)
      << Read("err.txt");
  ASSERT_EQ(RunCommand("prefs get SimpleGame_Level"), 0) << Read("err.txt");
  EXPECT_GE(std::stoi(Read("out.txt")), 4);
}

TEST_F(AutopilotRaceTest, AMalformedTouchFileIsRefusedNamingTheEntry) {
  Write("bad.json", R"([{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 10},
                        {"frame": 2, "finger": 0, "phase": "sideways", "x": 10, "y": 10}])");
  EXPECT_EQ(Run("--input " + dir + "/bad.json"), 2);
  const std::string err = Read("err.txt");
  EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
  EXPECT_NE(err.find("entry 1"), std::string::npos) << err;
  EXPECT_TRUE(Read("out.txt").empty());

  EXPECT_EQ(Run("--input " + dir + "/missing.json"), 2);
  EXPECT_EQ(Run("--input " + dir + "/bad.json --autopilot"), 2) << "one finger source at a time";
}

}  // namespace
