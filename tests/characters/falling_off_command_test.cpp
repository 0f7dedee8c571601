#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/binary_fixture.h"

namespace {

using json = nlohmann::json;

/// Runs the real `stepdash race --headless` with a held stick, each race in
/// a data folder of its own.
class FallingOffRaceTest : public testing_support::StepdashBinaryTest {
 protected:
  struct Race {
    json report;
    std::vector<json> trace;
  };
  // The player's trace lines of one race.
  static std::vector<json> PlayerLines(const std::vector<json>& trace) {
    std::vector<json> lines;
    for (const json& line : trace) {
      if (line.value("racer", "") == "Player") lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(FallingOffRaceTest, AHeldStickThatLeavesTheCourseNeverCompletesTheLevel) {
  // Sticks that used to drop the racer from the top flights straight into
  // the finish basin, ranked first in a few seconds.
  // Some pass low over the last steps on the way down.
  const std::vector<std::string> cheats{"--level 30 --stick=-0.3,0.7", "--level 14 --stick=0.15,1",
                                        "--level 15 --stick=-0.6,0.7",
                                        "--level 30 --stick=-0.35,0.7", "--level 14 --stick=0.1,1"};
  std::vector<int> codes(cheats.size(), -1);
  std::vector<std::thread> runs;
  for (size_t i = 0; i < cheats.size(); ++i) {
    runs.emplace_back([&, i] {
      const std::string name = "cheat" + std::to_string(i);
      // The fall is final: the bot turns the continue offer down.
      codes[i] = RunStepdash("race --headless --seed 1 --max-seconds 20 --continue decline " +
                                 cheats[i] + " --trace " + dir + "/" + name + ".jsonl",
                             name + ".out", name + ".err", name);
    });
  }
  for (std::thread& t : runs) t.join();
  for (size_t i = 0; i < cheats.size(); ++i) {
    SCOPED_TRACE(cheats[i]);
    const std::string name = "cheat" + std::to_string(i);
    ASSERT_EQ(codes[i], 0) << Read(name + ".err");
    const json report = json::parse(Read(name + ".out"));
    EXPECT_EQ(report["result"], "GameOver") << "the fall ends the play";
    const std::vector<json> lines = PlayerLines(JsonLines(name + ".jsonl"));
    bool killed = false;
    for (const json& line : lines) {
      EXPECT_NE(line["event"], "reachLevelEnd");
      killed = killed || line["event"] == "kill";
    }
    EXPECT_TRUE(killed);
  }
}

TEST_F(FallingOffRaceTest, AFallOffTheFirstFlightEndsWithinASecondAndAHalf) {
  // Off level 30's first flight: to the sky side, where no step lies within
  // reach of any steering in the air, and to the inside, over the coils
  // below, where steering could still reach steps far down the course, even
  // the final ones (a shortcut no marker shows, which no fall may take).
  const std::vector<std::string> sticks{"0.6,1", "-0.6,0.7", "-0.3,0.7", "-0.3,1"};
  std::vector<int> codes(sticks.size(), -1);
  std::vector<std::thread> runs;
  for (size_t i = 0; i < sticks.size(); ++i) {
    runs.emplace_back([&, i] {
      const std::string name = "fall" + std::to_string(i);
      // The fall is final: the bot turns the continue offer down.
      codes[i] = RunStepdash(
          "race --headless --level 30 --seed 1 --max-seconds 20 --continue decline "
          "--stick=" +
              sticks[i] + " --trace " + dir + "/" + name + ".jsonl",
          name + ".out", name + ".err", name);
    });
  }
  for (std::thread& t : runs) t.join();
  for (size_t i = 0; i < sticks.size(); ++i) {
    SCOPED_TRACE("--stick=" + sticks[i]);
    const std::string name = "fall" + std::to_string(i);
    ASSERT_EQ(codes[i], 0) << Read(name + ".err");
    EXPECT_EQ(json::parse(Read(name + ".out"))["result"], "GameOver");
    double left = -1;
    double killed = -1;
    int from = -1;
    for (const json& line : PlayerLines(JsonLines(name + ".jsonl"))) {
      if (line["event"] == "changeStep" && line["to"].is_null() && killed < 0) {
        left = line["t"];
        from = line["from"];
      }
      if (line["event"] == "kill") killed = line["t"];
    }
    ASSERT_GE(left, 0) << "the racer left the course";
    EXPECT_LE(from, 6) << "from the first flight";
    ASSERT_GE(killed, left);
    EXPECT_LE(killed - left, 1.5) << "no long fall through the sky";
  }
}

}  // namespace
