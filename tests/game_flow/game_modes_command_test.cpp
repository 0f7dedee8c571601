#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/binary_fixture.h"

namespace game_flow_test {
namespace {

using json = nlohmann::json;

// The real binary on one store, launch after launch.
class GameModesCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  // A short held-stick race of level 3 (the player and two opponents).
  json Race(const std::string& flags = "") const {
    const int code =
        RunStepdash("race --headless --level 3 --seed 1 --stick 0,1 --max-seconds 0.5 " + flags);
    EXPECT_EQ(code, 0) << Read("err.txt");
    return json::parse(Read("out.txt"));
  }
};

TEST_F(GameModesCommandTest, TheChosenModeIsTheNextLaunchesModeUntilAnotherIsChosen) {
  json report = Race();
  EXPECT_EQ(report["mode"], "Classic");
  EXPECT_EQ(report["racers"].size(), 3u);
  EXPECT_EQ(report["score"], 0);
  EXPECT_EQ(report["bestScore"], 0);

  report = Race("--mode Solo");
  EXPECT_EQ(report["mode"], "Solo");
  ASSERT_EQ(report["racers"].size(), 1u);
  EXPECT_EQ(report["racers"][0]["name"], "Player");

  // A new process, no flag: the stored mode skin brings Solo back.
  report = Race();
  EXPECT_EQ(report["mode"], "Solo");
  EXPECT_EQ(report["racers"].size(), 1u);
  ASSERT_EQ(RunStepdash("prefs get GameModeSkinRestorer_SelectedSkin"), 0);
  EXPECT_EQ(Read("out.txt"), "\"Solo\"\n");

  EXPECT_EQ(Race("--mode Classic")["racers"].size(), 3u);
  EXPECT_EQ(Race()["mode"], "Classic");
}

// The best score is kept per mode: each report reads its own mode's key.
TEST_F(GameModesCommandTest, EachModeReportsItsOwnBestScore) {
  ASSERT_EQ(RunStepdash("prefs set BestScore 4"), 0);
  ASSERT_EQ(RunStepdash("prefs set BestScore_Solo 9"), 0);
  EXPECT_EQ(Race()["bestScore"], 4);
  EXPECT_EQ(Race("--mode Solo")["bestScore"], 9);
}

static int Count(const std::vector<json>& trace, const std::string& event) {
  int n = 0;
  for (const json& line : trace) n += line["event"] == event ? 1 : 0;
  return n;
}

// Through the cover's own toggles, tapped by name: Solo reloads the scene
// once and does not start it; the selected toggle then starts the race
// without a reload; the next launch is in Solo.
TEST_F(GameModesCommandTest, NamedTapsOnTheModeTogglesSelectSoloOnceThenStartTheRace) {
  Write("taps.json", R"([{"time": 0.5, "tap": "Cover/Modes/Solo"},
                        {"time": 1.5, "tap": "Cover/Modes/Solo"}])");
  ASSERT_EQ(RunStepdash("race --headless --level 3 --seed 1 --max-seconds 3 --input " + dir +
                        "/taps.json --trace " + dir + "/trace.jsonl"),
            0)
      << Read("err.txt");
  const json report = json::parse(Read("out.txt"));
  EXPECT_EQ(report["mode"], "Solo");
  EXPECT_EQ(report["racers"].size(), 1u);
  const std::vector<json> trace = JsonLines("trace.jsonl");
  EXPECT_EQ(Count(trace, "load"), 2) << "the first load and one reload";
  EXPECT_EQ(Count(trace, "gameStart"), 1);
  for (const json& line : trace) {
    if (line["event"] == "gameStart") {
      EXPECT_GT(line["t"].get<double>(), 1.4);
    }
  }
  EXPECT_EQ(Race()["mode"], "Solo");
}

// The play screen's restart button reloads the scene in the middle of the race.
TEST_F(GameModesCommandTest, NamedTapOnTheRestartButtonReloadsThePlay) {
  Write("taps.json", R"([{"time": 0.5, "tap": "Cover/Modes/Classic"},
                        {"time": 1.5, "tap": "Play/RestartButton"}])");
  ASSERT_EQ(RunStepdash("race --headless --level 3 --seed 1 --max-seconds 2.5 --input " + dir +
                        "/taps.json --trace " + dir + "/trace.jsonl"),
            0)
      << Read("err.txt");
  const std::vector<json> trace = JsonLines("trace.jsonl");
  EXPECT_EQ(Count(trace, "gameStart"), 1);
  EXPECT_EQ(Count(trace, "load"), 2);
  EXPECT_EQ(json::parse(Read("out.txt"))["result"], "TimeLimit")
      << "the new play waits on its cover";
}

// The gear opens the panel (its switch and close button can then be
// tapped), the sound goes off for the next launch, and the race never starts.
TEST_F(GameModesCommandTest, NamedTapsOpenTheOptionsSwitchTheSoundOffAndCloseThePanel) {
  Write("taps.json", R"([{"time": 0.5, "tap": "Cover/OptionsButton"},
                        {"time": 1.0, "tap": "OptionsPanel/Panel/Rows/Sound"},
                        {"time": 1.5, "tap": "OptionsPanel/Panel/Close"}])");
  ASSERT_EQ(
      RunStepdash("race --headless --level 3 --seed 1 --max-seconds 2.5 --input " + dir +
                  "/taps.json --trace " + dir + "/trace.jsonl --ui-tree " + dir + "/tree.json"),
      0)
      << Read("err.txt");
  EXPECT_EQ(Count(JsonLines("trace.jsonl"), "gameStart"), 0);
  const json tree = json::parse(Read("tree.json"));
  bool gear = false;
  for (const json& element : tree["elements"]) {
    const std::string path = element["path"];
    EXPECT_EQ(path.find("OptionsPanel/Panel/Close"), std::string::npos) << "the panel is closed";
    if (path == "Screens/Cover/OptionsButton") gear = element["interactable"];
  }
  EXPECT_TRUE(gear);
  ASSERT_EQ(RunStepdash("prefs get Mute"), 0);
  EXPECT_EQ(Read("out.txt"), "1\n");
}

TEST_F(GameModesCommandTest, AnUnknownModeIsRefusedWithTheKnownOnes) {
  for (const char* command : {"race --headless --mode Arcade", "play --headless --mode Arcade"}) {
    EXPECT_EQ(RunStepdash(command), 2) << command;
    EXPECT_NE(Read("err.txt").find("unknown game mode 'Arcade' (known: Classic, Solo)"),
              std::string::npos)
        << Read("err.txt");
  }
}

}  // namespace
}  // namespace game_flow_test
