// The player's way to the privacy settings in the real binary: from the
// cover's gear through the options panel's privacy row to the data
// settings, by named taps, in a phone-shaped window.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/color.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "support/binary_fixture.h"

namespace {

using json = nlohmann::json;

// Each test writes its taps to a file, runs the game on them as a process of its own, and then
// judges the run by its exit code and the files it left in `dir`.
class PrivacyFromOptionsTest : public testing_support::StepdashBinaryTest {
 protected:
  // The two taps come without the array's brackets, so that a test can add more entries before it
  // closes the list.
  static constexpr const char* kToDataSettings =
      R"({"time": 0.5, "tap": "Cover/OptionsButton"},
         {"time": 1.2, "tap": "OptionsPanel/Panel/Rows/Privacy"})";

  // The element of the interface tree whose path ends with `suffix`.
  static json Element(const json& tree, const std::string& suffix) {
    // Matching from the end lets callers leave out the leading parents, and the first match wins.
    // The length is compared first because the unsigned subtraction would wrap for a path shorter
    // than the suffix.
    for (const json& element : tree["elements"]) {
      const std::string path = element["path"];
      if (path.size() >= suffix.size() &&
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return element;
    }
    // A null value stands for "not there": is_object() is false on it, which the tests use to
    // check for absence.
    return json();
  }
};

TEST_F(PrivacyFromOptionsTest, TheOptionsPrivacyRowOpensTheDataSettingsOverTheCover) {
  Write("taps.json", std::string("[") + kToDataSettings + "]");
  const std::string shot = dir + "/data_settings.png";
  // 100 frames of 0.02 s make 2 s, which leaves 0.8 s after the last tap at 1.2 s for the screen
  // to appear.
  ASSERT_EQ(RunStepdash("play --window 390x844 --fixed-dt 0.02 --frames 100 --input " + dir +
                        "/taps.json --screenshot " + shot + " --ui-tree " + dir + "/tree.json"),
            0)
      << Read("err.txt");
  const json tree = json::parse(Read("tree.json"));
  const json ok = Element(tree, "DataSettingsScreen/Card/OKButton");
  ASSERT_TRUE(ok.is_object()) << "the data settings are shown";
  EXPECT_TRUE(ok["visible"].get<bool>());
  EXPECT_TRUE(ok["interactable"].get<bool>());
  EXPECT_TRUE(Element(tree, "Screens/Cover/Prompt").is_object()) << "still on the cover";

  engine::Texture picture;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(shot, picture, &error)) << error;
  // Kept beside the test's output for a look.
  std::string copyError;
  engine::WritePng(picture, ::testing::TempDir() + "privacy_from_options.png", &copyError);
  const json& rect = ok["rect"];
  const auto at = [&](float x, float y) {
    return picture.GetPixel(static_cast<int>(x), static_cast<int>(y));
  };
  const float okX = rect["x"].get<float>() + rect["width"].get<float>() / 2;
  // Four fifths of the height keeps the sample off the middle, where the label is: for y 100 and
  // height 50 it is taken at 140.
  const float okY = rect["y"].get<float>() + rect["height"].get<float>() * 0.8f;
  const engine::Color button = at(okX, okY);
  EXPECT_GT(button.b, 0.8f) << "the OK button is blue";
  EXPECT_LT(button.r, 0.4f);
  const json card = Element(tree, "DataSettingsScreen/Card")["rect"];
  const engine::Color paper =
      at(card["x"].get<float>() + 8, card["y"].get<float>() + card["height"].get<float>() / 2);
  // White sums to 3, so 2.7 asks for an average of 0.9 per channel, which a shade over the card
  // would pull down.
  EXPECT_GT(paper.r + paper.g + paper.b, 2.7f) << "the card is white, nothing dims it";
}

// Analytics switched off there is kept: the next launch still has it off.
TEST_F(PrivacyFromOptionsTest, AnAnalyticsOptOutThereIsKeptForTheNextLaunch) {
  // The last tap, at 2.3 s, falls inside the 3 s the run is given.
  Write("taps.json", std::string("[") + kToDataSettings + R"(,
         {"time": 1.8, "tap": "DataSettingsScreen/Card/AnalyticsRow/AnalyticsToggle"},
         {"time": 2.3, "tap": "DataSettingsScreen/Card/OKButton"}])");
  ASSERT_EQ(RunStepdash("race --headless --level 3 --seed 1 --max-seconds 3 --input " + dir +
                        "/taps.json --ui-tree " + dir + "/tree.json"),
            0)
      << Read("err.txt");
  EXPECT_FALSE(
      Element(json::parse(Read("tree.json")), "DataSettingsScreen/Card/OKButton").is_object())
      << "OK closed the pop-up";
  // This is a new process, so it can only see the choice if the first run stored it.
  ASSERT_EQ(RunStepdash("prefs get BriskPrivacyManager_AnalyticsEnabled"), 0);
  EXPECT_EQ(Read("out.txt"), "0\n");
}

}  // namespace
