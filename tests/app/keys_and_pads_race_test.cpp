// The race played with a keyboard and with a game controller through the
// real binary's scripted input: the keys and the stick move the same finger
// a player would, so they can win a level.

#include <gtest/gtest.h>

#include <string>

#include "support/binary_fixture.h"

namespace app_test {
namespace {

using json = nlohmann::json;

class KeysAndPadsRaceTest : public testing_support::StepdashBinaryTest {
 protected:
  json Race(const json& script) {
    Write("input.json", script.dump());
    EXPECT_EQ(RunStepdash("race --headless --level 3 --seed 1 --max-seconds 30 --input " + dir +
                          "/input.json"),
              0)
        << Read("err.txt");
    return json::parse(Read("out.txt"), nullptr, false);
  }
  static const json& MainRacer(const json& report) {
    for (const json& racer : report["racers"])
      if (racer["isMainPlayer"].get<bool>()) return racer;
    return report;
  }
};

TEST_F(KeysAndPadsRaceTest, TappingRightWhileHoldingUpWinsLevelThree) {
  // Space starts the race; Up runs; a short press of Right every 0.4 s keeps
  // the racer on the bends, as a player taps a key.
  json script = json::array({{{"time", 0.5}, {"key", "Space"}, {"down", true}},
                             {{"time", 0.6}, {"key", "Space"}, {"down", false}},
                             {{"time", 0.7}, {"key", "Up"}, {"down", true}}});
  for (int pulse = 0; pulse < 40; ++pulse) {
    const double at = 0.8 + 0.4 * pulse;
    script.push_back({{"time", at}, {"key", "Right"}, {"down", true}});
    script.push_back({{"time", at + 0.1}, {"key", "Right"}, {"down", false}});
  }
  const json report = Race(script);
  ASSERT_TRUE(report.is_object()) << Read("out.txt");
  EXPECT_EQ(report["result"], "LevelCompleted");
  EXPECT_TRUE(MainRacer(report)["finished"].get<bool>());

  // Without the taps on Right the same run falls off: the keys really steer.
  const json straight = Race(json::array({script[0], script[1], script[2]}));
  EXPECT_EQ(straight["result"], "GameOver");
}

TEST_F(KeysAndPadsRaceTest, AControllerStickSteersLikeAHeldFinger) {
  const json report = Race(json::array({{{"time", 0.5}, {"button", "South"}, {"down", true}},
                                        {{"time", 0.6}, {"button", "South"}, {"down", false}},
                                        {{"time", 0.7}, {"axis", "LeftY"}, {"value", 1.0}},
                                        {{"time", 0.7}, {"axis", "LeftX"}, {"value", 0.1}}}));
  EXPECT_EQ(report["result"], "LevelCompleted");
}

TEST_F(KeysAndPadsRaceTest, AnUnknownKeyIsRefusedBeforeTheRace) {
  Write("input.json", R"([{"time": 1, "key": "Hyperspace", "down": true}])");
  EXPECT_EQ(RunStepdash("race --headless --level 3 --input " + dir + "/input.json"), 2);
  EXPECT_NE(Read("err.txt").find("entry 0: unknown key \"Hyperspace\""), std::string::npos)
      << Read("err.txt");
}

}  // namespace
}  // namespace app_test
