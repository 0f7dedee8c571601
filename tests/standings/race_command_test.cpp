#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace standings_test {
namespace {

using json = nlohmann::json;

/// Runs the real `stepdash race` in a fresh data folder of its own.
class RaceCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  int Run(const std::string& args) const { return RunStepdash(args); }
  json Report() const { return json::parse(Read("out.txt")); }
  std::vector<json> Trace() const { return JsonLines("trace.jsonl"); }
  static std::vector<json> Events(const std::vector<json>& trace, const std::string& name) {
    std::vector<json> out;
    for (const json& line : trace) {
      if (line["event"] == name) out.push_back(line);
    }
    return out;
  }
};

TEST_F(RaceCommandTest, StraightStickRunsDownTheCourseToItsEnd) {
  // A fall is final: the bot turns the continue offer down.
  ASSERT_EQ(Run("race --headless --level 1 --stick 0,1 --seed 7 --continue decline --trace " + dir +
                "/trace.jsonl"),
            0)
      << Read("err.txt");
  const json report = Report();
  EXPECT_EQ(report["level"], 1);
  EXPECT_EQ(report["mode"], "Classic");
  EXPECT_EQ(report["score"], 0);
  EXPECT_EQ(report["bestScore"], 0);
  const std::string result = report["result"];
  ASSERT_TRUE(result == "LevelCompleted" || result == "GameOver") << result;
  ASSERT_EQ(report["racers"].size(), 1u);
  const json& player = report["racers"][0];
  EXPECT_EQ(player["isMainPlayer"], true);
  // Alone on level 1, so first once ranked.
  EXPECT_EQ(player["rank"], 1);

  const std::vector<json> trace = Trace();
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[0]["event"], "load");
  EXPECT_EQ(Events(trace, "gameStart").size(), 1u);
  // Step after step down the course while it stays on the stairs.
  int furthest = -1;
  for (const json& change : Events(trace, "changeStep")) {
    EXPECT_EQ(change["racer"], "Player");
    if (!change["to"].is_null()) furthest = std::max(furthest, change["to"].get<int>());
  }
  EXPECT_GE(furthest, 2);
  EXPECT_NEAR(player["progress"].get<double>(), furthest, 1.0);
  if (result == "GameOver") {
    // Off a bend and down to the foot of the stairs.
    EXPECT_EQ(player["alive"], false);
    EXPECT_EQ(Events(trace, "kill").size(), 1u);
    // A rewarded video is ready (the default services fill), so the fall
    // is offered a continue; the bot declines and the game over is final.
    EXPECT_EQ(Events(trace, "gameOver").size(), 1u);
    EXPECT_EQ(Events(trace, "continueOffer").size(), 1u);
    EXPECT_EQ(Events(trace, "gameOverConfirmed").size(), 1u);
    EXPECT_EQ(report["storedLevel"], 1);
  } else {
    EXPECT_EQ(player["finished"], true);
    EXPECT_EQ(Events(trace, "reachLevelEnd").size(), 1u);
    EXPECT_EQ(report["storedLevel"], 2);
  }
  // Every line is stamped with its simulated time and frame.
  EXPECT_NEAR(trace.back()["t"].get<double>(), report["simulatedSeconds"].get<double>(), 0.021);
  EXPECT_EQ(trace.back()["frame"], report["frames"]);
}

TEST_F(RaceCommandTest, TurningStickLeavesTheStairsAndDies) {
  // One death ends the play: the bot turns the continue offer down.
  ASSERT_EQ(Run("race --headless --level 2 --stick 1,1 --seed 7 --continue decline --trace " + dir +
                "/trace.jsonl"),
            0)
      << Read("err.txt");
  const json report = Report();
  EXPECT_EQ(report["result"], "GameOver");
  const std::vector<json> trace = Trace();
  bool leftTheStairs = false;
  for (const json& change : Events(trace, "changeStep")) {
    if (change["racer"] == "Player" && change["to"].is_null()) leftTheStairs = true;
  }
  EXPECT_TRUE(leftTheStairs);
  const std::vector<json> kills = Events(trace, "kill");
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0]["racer"], "Player");
  // Level 2 brings one opponent, whose death would not have ended the play.
  ASSERT_EQ(report["racers"].size(), 2u);
  EXPECT_EQ(report["racers"][0]["alive"], false);
}

TEST_F(RaceCommandTest, WithoutAStickTheHumanWaitsBehindTheStartGrid) {
  ASSERT_EQ(Run("race --headless --level 21 --max-seconds 1 --seed 1 --report " + dir +
                "/report.json --trace " + dir + "/trace.jsonl"),
            0)
      << Read("err.txt");
  EXPECT_TRUE(Read("out.txt").empty());
  const json report = json::parse(Read("report.json"));
  EXPECT_EQ(report["result"], "TimeLimit");
  EXPECT_EQ(report["frames"], 50);
  EXPECT_DOUBLE_EQ(report["simulatedSeconds"].get<double>(), 1.0);
  ASSERT_EQ(report["racers"].size(), 21u);
  // Without its go signal the human stays at the top of the course.
  EXPECT_EQ(report["racers"][0]["name"], "Player");
  EXPECT_EQ(report["racers"][0]["alive"], true);
  EXPECT_NEAR(report["racers"][0]["progress"].get<double>(), 1.0, 0.05);
  // The grid as first sensed: one opponent on every step down the course.
  std::vector<int> firstStep(21, -1);
  for (const json& change : Events(Trace(), "changeStep")) {
    if (!change["from"].is_null() || change["to"].is_null()) continue;
    const std::string name = change["racer"];
    const size_t index =
        name == "Player" ? 0 : std::stoul(name.substr(std::string("Opponent ").size()));
    if (index < firstStep.size() && firstStep[index] < 0) firstStep[index] = change["to"];
  }
  for (size_t i = 1; i < 21; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(report["racers"][i]["isMainPlayer"], false);
    EXPECT_NEAR(firstStep[i], static_cast<int>(i), 1);
  }
}

TEST_F(RaceCommandTest, TheSameSeedAndStickGiveTheSameRace) {
  ASSERT_EQ(Run("race --headless --level 3 --stick 0.4,1 --seed 11"), 0);
  const std::string first = Read("out.txt");
  ASSERT_EQ(Run("race --headless --level 3 --stick 0.4,1 --seed 11"), 0);
  EXPECT_EQ(Read("out.txt"), first);
}

TEST_F(RaceCommandTest, LevelSelectStoresTheLevel) {
  ASSERT_EQ(Run("race --headless --level 4 --max-seconds 0.1"), 0);
  ASSERT_EQ(Run("race --headless --max-seconds 0.1"), 0);
  EXPECT_EQ(Report()["level"], 4);
  EXPECT_EQ(Report()["storedLevel"], 4);
}

// A name typed into the cover's field by named tap and text survives the
// launch: the next race shows it as the player's name; the tap on the field
// never starts the race.
TEST_F(RaceCommandTest, ANameTypedOnTheCoverIsThePlayersNameAtTheNextLaunch) {
  Write("name.json", R"([{"time": 0.5, "tap": "Cover/NameField"},
                         {"time": 0.7, "text": "Zo\u00eb Dash"},
                         {"time": 0.9, "key": "Return", "down": true},
                         {"time": 1.0, "key": "Return", "down": false}])");
  ASSERT_EQ(Run("race --headless --level 3 --seed 2 --max-seconds 1.5 --input " + dir +
                "/name.json --trace " + dir + "/trace.jsonl"),
            0)
      << Read("err.txt");
  EXPECT_TRUE(Events(Trace(), "gameStart").empty()) << "the tap went to the field";
  ASSERT_EQ(Run("race --headless --level 3 --seed 2 --stick 0,1 --max-seconds 0.5"), 0);
  const json report = Report();
  std::string shown;
  for (const json& racer : report["racers"]) {
    if (racer["isMainPlayer"]) shown = racer["displayName"];
  }
  EXPECT_EQ(shown, "Zo\xC3\xAB Dash");
}

TEST_F(RaceCommandTest, BadFlagsExitTwo) {
  for (const char* args :
       {"race", "race --headless --stick 1", "race --headless --stick a,b",
        "race --headless --level 0", "race --headless --max-seconds -1", "race --headless --seed x",
        "race --headless --bogus", "race --headless --report"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(Read("err.txt").find("usage"), std::string::npos);
  }
}

}  // namespace
}  // namespace standings_test
