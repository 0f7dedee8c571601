/*
 * Runs the game binary as a separate process and checks the pads, boosts, pushes and gems it
 * reports. One test compares two course listings as text and then checks the geometry of the pads.
 * The other plays two headless races, adds up the gems from their traces, and compares the sum
 * with the store the races left on disk.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "support/binary_fixture.h"

namespace course_test {
namespace {

using nlohmann::json;

// Runs the real `stepdash` in a fresh data folder of its own.
class BoostPadCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  // The race test opens the store in this process, so it is closed before the base fixture tears
  // down.
  void TearDown() override {
    engine::KeyValueStore::Close();
    StepdashBinaryTest::TearDown();
  }
  int Run(const std::string& args, const std::string& out) const { return RunStepdash(args, out); }
  std::vector<json> Trace(const std::string& name) const { return JsonLines(name); }
};

TEST_F(BoostPadCommandTest, TheCourseListsItsPadsAndGemsTheSameOnEveryRun) {
  ASSERT_EQ(Run("course --level 20 --json", "a.json"), 0) << Read("err.txt");
  ASSERT_EQ(Run("course --level 20 --json", "b.json"), 0) << Read("err.txt");
  EXPECT_EQ(Read("a.json"), Read("b.json"));
  const json course = json::parse(Read("a.json"));
  for (const char* field : {"boostPads", "gems"}) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(course[field].is_array());
    EXPECT_GT(course[field].size(), 3u);
    for (const json& item : course[field]) {
      ASSERT_EQ(item["position"].size(), 3u);
      ASSERT_EQ(item["rotation"].size(), 4u);
    }
  }
  // Pads lie a step height above a step's top face.
  const float stepHeight = course["settings"]["stepHeight"];
  const json& pad = course["boostPads"][0];
  bool onAStep = false;
  for (const json& step : course["steps"]) {
    const float dx = pad["position"][0].get<float>() - step["center"][0].get<float>();
    const float dz = pad["position"][2].get<float>() - step["center"][2].get<float>();
    const float top = step["center"][1].get<float>() + step["size"][1].get<float>() / 2;
    // The bound is on the squared distance, so the pad may lie about 0.55 from the step's centre,
    // which leaves room for a pad placed off to the side.
    if (dx * dx + dz * dz < 0.3f &&
        std::abs(pad["position"][1].get<float>() - top - stepHeight) < 1e-4f)
      onAStep = true;
  }
  EXPECT_TRUE(onAStep);
}

TEST_F(BoostPadCommandTest, RacesBoostOnlyTheHumanWhoPushesAndTheGemWalletGrowsByTheGemsCredited) {
  int boosts = 0;
  int pushes = 0;
  // Declared outside the loop because the sum spans both races. The total in the second trace
  // matches only if that race starts with the first one's gems.
  int expectedGems = 0;
  // Each run keeps the same data folder, so the wallet carries over.
  for (const char* level : {"15", "5"}) {
    SCOPED_TRACE(level);
    const std::string trace = std::string("trace") + level + ".jsonl";
    ASSERT_EQ(Run(std::string("race --headless --autopilot --seed 3 --level ") + level +
                      " --trace " + dir + "/" + trace,
                  "report.json"),
              0)
        << Read("err.txt");
    for (const json& line : Trace(trace)) {
      if (line["event"] == "boost") {
        ++boosts;
        EXPECT_EQ(line["racer"], "Player");
        EXPECT_EQ(line["speedScale"], 1.5);
        EXPECT_EQ(line["duration"], 1.0);
      } else if (line["event"] == "money" && line["wallet"] == "Gem") {
        expectedGems += line["amount"].get<int>();
        EXPECT_EQ(line["total"], expectedGems);
      } else if (line["event"] == "push") {
        // Only the player boosts, so only the player pushes.
        ++pushes;
        EXPECT_EQ(line["pusher"], "Player");
        EXPECT_NE(line["target"], "Player");
      }
    }
  }
  // With no such events in the traces, the checks inside the loop would pass without testing
  // anything.
  EXPECT_GT(boosts, 0);
  EXPECT_GT(pushes, 0);
  ASSERT_TRUE(engine::KeyValueStore::Open(dir + "/store.sqlite3"));
  // The fallback of -1 keeps a missing key from passing as an empty wallet.
  EXPECT_EQ(engine::KeyValueStore::GetInt("MoneyManager_Money_Gem", -1), expectedGems);
  EXPECT_EQ(engine::KeyValueStore::GetInt("MoneyManager_Money_Initialized_Crown"), 1);
}

}  // namespace
}  // namespace course_test
