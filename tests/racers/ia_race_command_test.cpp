#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/binary_fixture.h"

namespace racers_test {
namespace {

using json = nlohmann::json;

/// Runs the real `stepdash race`, each run in a data folder of its own.
class OpponentsRaceTest : public testing_support::StepdashBinaryTest {
 protected:
  /// Exit code of a run whose data, stdout and stderr go to `name`,
  /// `name`.out and `name`.err.
  int Run(const std::string& name, const std::string& args) const {
    return RunStepdash(args, name + ".out", name + ".err", name);
  }
};

TEST_F(OpponentsRaceTest, AutopilotRaceAgainstTwentyOpponents) {
  // A seed on which an opponent takes a shortcut: only one in ten at most
  // goes for one it reaches, and only shortcuts a player can make count.
  const std::string args = "race --headless --autopilot --level 25 --seed 7";
  ASSERT_EQ(Run("traced", args + " --trace " + dir + "/trace.jsonl"), 0) << Read("traced.err");
  ASSERT_EQ(Run("again", args), 0) << Read("again.err");
  const std::string first = Read("traced.out");
  EXPECT_EQ(first, Read("again.out")) << "the same seed gives the same race, traced or not";

  const json report = json::parse(first);
  const json& racers = report["racers"];
  ASSERT_EQ(racers.size(), 21u);
  std::set<int> ranks;
  int mainRank = 0;
  for (const json& r : racers) {
    ranks.insert(r["rank"].get<int>());
    if (r["isMainPlayer"] == true) mainRank = r["rank"];
  }
  std::set<int> oneToN;
  for (int i = 1; i <= 21; ++i) oneToN.insert(i);
  EXPECT_EQ(ranks, oneToN) << "every racer holds its own rank";
  EXPECT_GE(mainRank, 1);
  const std::vector<json> trace = JsonLines("trace.jsonl");
  if (report["result"] == "LevelCompleted") {
    // Who reached the end before the player, in the order the trace tells
    // (an opponent may finish later in the player's own frame).
    int finishedAhead = 0;
    for (const json& line : trace) {
      if (line["event"] != "reachLevelEnd") continue;
      if (line["racer"] == "Player") break;
      ++finishedAhead;
    }
    EXPECT_EQ(mainRank, finishedAhead + 1) << "the finishing rank counts who finished first";
  }

  double startTime = -1;
  std::map<std::string, int> stepsWithinTwoSeconds;
  std::map<std::string, int> lastRank;
  int jumps = 0;
  for (const json& line : trace) {
    const std::string event = line["event"];
    if (event == "gameStart") startTime = line["t"];
    if (event == "changeStep" && startTime >= 0 && line["t"].get<double>() < startTime + 2 &&
        !line["to"].is_null() && !line["from"].is_null() &&
        line["to"].get<int>() > line["from"].get<int>()) {
      ++stepsWithinTwoSeconds[line["racer"]];
    }
    if (event == "rank") {
      ASSERT_TRUE(line.contains("old"));
      lastRank[line["racer"]] = line["new"];
    }
    if (event == "jump") {
      ++jumps;
      EXPECT_LT(line["startStepIndex"].get<int>(), line["endStepIndex"].get<int>());
      EXPECT_EQ(line["racer"].get<std::string>().rfind("Opponent", 0), 0u);
    }
  }
  ASSERT_GE(startTime, 0);
  EXPECT_GE(jumps, 1);
  // Every opponent goes down the stairs as soon as the play starts (a
  // jumper runs off the side, a pushed one may lose a moment).
  int steps = 0;
  for (int i = 1; i <= 20; ++i) {
    const std::string name = "Opponent " + std::to_string(i);
    EXPECT_GE(stepsWithinTwoSeconds[name], 1) << name << " runs from the start";
    steps += stepsWithinTwoSeconds[name];
  }
  EXPECT_GE(steps, 20 * 4) << "about six steps a second each";
  for (const json& r : racers) EXPECT_EQ(lastRank[r["name"]], r["rank"]) << r["name"];
}

TEST_F(OpponentsRaceTest, OpponentsFinishTheirRacesOverTheLevels) {
  // Every fourth level from 10 to 30, run side by side; the human never
  // moves, so each race is the opponents' alone.
  const std::vector<int> levels{10, 14, 18, 22, 26, 30};
  std::vector<int> codes(levels.size(), -1);
  std::vector<std::thread> runs;
  for (size_t i = 0; i < levels.size(); ++i) {
    runs.emplace_back([&, i] {
      codes[i] = Run("level" + std::to_string(levels[i]),
                     "race --headless --opponents-only --seed 7 --max-seconds 400 --level " +
                         std::to_string(levels[i]));
    });
  }
  for (std::thread& t : runs) t.join();

  int racesMostlyFinished = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string name = "level" + std::to_string(levels[i]);
    SCOPED_TRACE(name);
    ASSERT_EQ(codes[i], 0) << Read(name + ".err");
    const json report = json::parse(Read(name + ".out"));
    EXPECT_EQ(report["result"], "OpponentsDone");
    int opponents = 0;
    int finished = 0;
    for (const json& r : report["racers"]) {
      if (r["isMainPlayer"] == true) {
        EXPECT_LT(r["progress"].get<double>(), 1.5) << "the human racer never got its go signal";
        EXPECT_EQ(r["rank"], report["racers"].size()) << "and is last";
        continue;
      }
      ++opponents;
      finished += r["finished"] == true ? 1 : 0;
    }
    EXPECT_EQ(opponents, std::min(levels[i] - 1, 20));
    if (2 * finished >= opponents) ++racesMostlyFinished;
  }
  EXPECT_GE(2 * racesMostlyFinished, static_cast<int>(levels.size()));
}

TEST_F(OpponentsRaceTest, OpponentsOnlyTakesNoHumanInput) {
  for (const char* extra : {"--stick 0,1", "--autopilot"}) {
    EXPECT_EQ(Run("bad", std::string("race --headless --opponents-only ") + extra), 2) << extra;
    EXPECT_NE(Read("bad.err").find("--opponents-only"), std::string::npos) << extra;
  }
}

}  // namespace
}  // namespace racers_test
