#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/binary_fixture.h"

namespace app_test {
namespace {

using json = nlohmann::json;

/// Runs the real `stepdash bench`, its data folder inside the test's own.
class BenchCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  int Run(const std::string& args) const { return RunStepdash(args, "out.txt", "err.txt", "data"); }
};

// Every figure is there, of the right kind and within what a short race of
// two racers can give; no figure is held to a speed.
TEST_F(BenchCommandTest, JsonReportsEveryFigureOfTheRace) {
  ASSERT_EQ(Run("bench --level 2 --seconds 2 --json"), 0) << Read("err.txt");
  const json r = json::parse(Read("out.txt"));
  EXPECT_EQ(r["level"], 2);
  // Level 2 puts one opponent beside the player.
  EXPECT_EQ(r["racers"], 2);
  EXPECT_NEAR(r["simulatedSeconds"].get<double>(), 2.0, 1e-9);
  EXPECT_GT(r["wallSeconds"].get<double>(), 0);
  EXPECT_GT(r["realtimeFactor"].get<double>(), 0);
  const json& frame = r["frameMs"];
  ASSERT_TRUE(frame.is_object());
  EXPECT_GT(frame["p50"].get<double>(), 0);
  EXPECT_LE(frame["p50"].get<double>(), frame["p99"].get<double>());
  EXPECT_LE(frame["p99"].get<double>(), frame["max"].get<double>());
  EXPECT_GT(r["physicsMsPerStep"].get<double>(), 0);
  EXPECT_GT(r["gameLogicMsPerStep"].get<double>(), 0);
  EXPECT_GT(r["autopilotMsPerFrame"].get<double>(), 0);
  // The split covers the 75 frames after the warm-up (a quarter of a short
  // run): their wall time holds the physics and the game logic of their 75
  // fixed steps, and the bot finger's work.
  ASSERT_EQ(r["splitFrames"], 75);
  EXPECT_LE(r["splitWallSeconds"].get<double>(), r["wallSeconds"].get<double>());
  const double perStep = r["physicsMsPerStep"].get<double>() +
                         r["gameLogicMsPerStep"].get<double>() +
                         r["autopilotMsPerFrame"].get<double>();
  EXPECT_NEAR(perStep * 75 / 1000, r["splitWallSeconds"].get<double>(), 0.002);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer build keeps its own allocation operators: no count.
  EXPECT_TRUE(r["allocationsPerFrame"].is_null());
#else
  ASSERT_TRUE(r["allocationsPerFrame"].is_number()) << r.dump();
  EXPECT_GE(r["allocationsPerFrame"].get<double>(), 0);
  // The physics library's allocations are a part of the whole.
  EXPECT_GE(r["physicsLibraryAllocationsPerFrame"].get<double>(), 0);
  EXPECT_LE(r["physicsLibraryAllocationsPerFrame"].get<double>(),
            r["allocationsPerFrame"].get<double>());
#endif
  // The first load is timed apart from the frames.
  EXPECT_GT(r["firstLoadMs"].get<double>(), 0);
  EXPECT_GT(r["peakRssMb"].get<double>(), 1);
  EXPECT_LT(r["peakRssMb"].get<double>(), 4096);
  // The race's store lived in memory: the player's saved game is untouched.
  EXPECT_FALSE(std::filesystem::exists(dir + "/data/store.sqlite3"));
}

TEST_F(BenchCommandTest, BadFlagsAreUsageErrors) {
  for (const char* args :
       {"bench --seconds 0", "bench --level 0", "bench --level x", "bench --frames 3"}) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(Read("err.txt").find("usage"), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace app_test
