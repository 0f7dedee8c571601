// The comfort switches of the options panel, tapped by name in the real
// binary, are stored for the next launch.

#include <gtest/gtest.h>

#include <string>

#include "support/binary_fixture.h"

namespace app_test {
namespace {

class ComfortOptionsCommandTest : public testing_support::StepdashBinaryTest {
 protected:
  // Opens the options panel and taps the switch named `row` once.
  int TapSwitch(const std::string& row) {
    Write("taps.json",
          R"([{"time": 1.0, "tap": "OptionsButton"}, {"time": 1.6, "tap": ")" + row + R"("}])");
    return RunStepdash("play --headless --frames 120 --fixed-dt 0.02 --input " + dir +
                       "/taps.json");
  }
  std::string Stored(const std::string& key) {
    RunStepdash("prefs get " + key, "value.txt");
    return Read("value.txt");
  }
};

TEST_F(ComfortOptionsCommandTest, TheSwitchesStoreTheirChoiceForTheNextLaunch) {
  ASSERT_EQ(TapSwitch("ReducedMotion"), 0) << Read("err.txt");
  EXPECT_EQ(Stored("ComfortReducedMotion"), "1\n");
  ASSERT_EQ(TapSwitch("ColourSafe"), 0) << Read("err.txt");
  EXPECT_EQ(Stored("ComfortColourSafe"), "1\n");
  EXPECT_EQ(Stored("ComfortReducedMotion"), "1\n") << "the next launch showed it on";
  ASSERT_EQ(TapSwitch("ReducedMotion"), 0) << Read("err.txt");
  EXPECT_EQ(Stored("ComfortReducedMotion"), "0\n");
}

}  // namespace
}  // namespace app_test
