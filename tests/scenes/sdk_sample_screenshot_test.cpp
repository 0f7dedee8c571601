/*
 * Runs the game's play command on the SdkSample scene and checks the picture it leaves behind.
 * Shoot starts the program for 20 frames in a 540x1080 window, then reads back two outputs: the
 * PNG into shot and the interface tree into rects, keyed by element path. Box, At and DrawnShare
 * turn such a path into a rectangle and measure the pixels within it, so they have nothing to work
 * on until Shoot has succeeded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/screenshot.h"
#include "scenes/sdk_sample_scene.h"
#include "support/binary_fixture.h"
#include "support/screenshot_support.h"

namespace {

using engine::Color;
using Look = scenes::SdkSampleLook;

// The sample screen as `play --scene SdkSample` shows it on a phone-shaped
// window: photographed (kept in the test folder for a look) and checked by
// the pixels of the elements the interface tree places.
class SdkSampleScreenshotTest : public testing_support::StepdashBinaryTest {
 protected:
  // The exit code is asserted first because both files come from that run. An ASSERT leaves only
  // the function it stands in, so the test wraps this call in ASSERT_NO_FATAL_FAILURE to stop as
  // well.
  void Shoot() {
    ASSERT_EQ(RunStepdash("play --scene SdkSample --window 540x1080 --frames 20 --screenshot " +
                          dir + "/sample.png --ui-tree " + dir + "/tree.json"),
              0)
        << Read("err.txt");
    std::string error;
    ASSERT_TRUE(engine::ReadPng(dir + "/sample.png", shot, &error)) << error;
    testing_support::KeepShot(shot, "sdk_sample");
    const nlohmann::json tree = nlohmann::json::parse(Read("tree.json"));
    for (const auto& element : tree["elements"]) {
      const auto& r = element["rect"];
      rects[element["path"]] = {r["x"], r["y"], r["width"], r["height"]};
    }
  }
  engine::Rect Box(const std::string& path) const {
    const auto found = rects.find(path);
    EXPECT_NE(found, rects.end()) << path;
    // An unknown path has already failed the test by now; the default rectangle avoids
    // dereferencing end() and lets the remaining checks run.
    return found == rects.end() ? engine::Rect() : found->second;
  }
  Color At(const std::string& path, float fx, float fy) const {
    return testing_support::PixelIn(shot, Box(path), fx, fy);
  }
  float DrawnShare(const std::string& path, Color ground) const {
    return testing_support::DrawnShare(shot, Box(path), ground, 0.6f);
  }
  static void ExpectClose(Color actual, Color expected, const std::string& what) {
    testing_support::ExpectColourNear(actual, expected, 0.06f, what);
  }

  engine::Texture shot;
  std::map<std::string, engine::Rect> rects;
};

TEST_F(SdkSampleScreenshotTest, EveryButtonLabelAndTheTurningCubeAreDrawn) {
  ASSERT_NO_FATAL_FAILURE(Shoot());
  // The default cohort has no background colour: white.
  ExpectClose(shot.GetPixel(4, shot.height / 2), Color::white(), "background");
  EXPECT_GT(DrawnShare("SdkSample/Title", Color::white()), 0.08f);
  EXPECT_GT(DrawnShare("SdkSample/BestScoreLabel", Color::white()), 0.03f);
  EXPECT_GT(DrawnShare("SdkSample/VariantIDLabel", Color::white()), 0.03f);
  for (const char* button : {"ShowBannerButton", "HideBannerButton", "NotifyGameStartButton",
                             "NotifyInterstitialOpportunityButton", "NotifyGameEndButton",
                             "NotifyRewardedOpportunityButton", "ReloadButton"}) {
    const std::string path = std::string("SdkSample/") + button;
    ExpectClose(At(path, 0.04f, 0.5f), Look::button, path);
    EXPECT_GT(DrawnShare(path + "/Label", Look::button), 0.04f) << path << " has its label";
  }
  // Show rewarded waits, faded, until the rewarded question is answered yes.
  const Color waiting = At("SdkSample/ShowRewardedButton", 0.04f, 0.5f);
  EXPECT_GT(waiting.r, Look::button.r + 0.2f) << "faded";
  EXPECT_GT(DrawnShare("SdkSample/NextScoreField/Text", Look::field), 0.008f) << "a score";
  // The cube turns between the labels and the buttons, in its colour.
  int cube = 0;
  // y grows upwards here: the band runs from the upper edge of ShowBannerButton (y + height) to
  // the lower edge of VariantIDLabel (y).
  const float top = rects["SdkSample/VariantIDLabel"].y;
  const float bottom =
      rects["SdkSample/ShowBannerButton"].y + rects["SdkSample/ShowBannerButton"].height;
  for (int y = static_cast<int>(bottom); y < static_cast<int>(top); y += 4) {
    for (int x = 0; x < shot.width; x += 4) {
      const Color c = shot.GetPixel(x, y);
      // The white background has red equal to blue and fails the first condition. With every
      // fourth pixel sampled both ways, a hit stands for 16 pixels, so 200 hits are about 3200
      // pixels of cube.
      if (c.r > c.b + 0.2f && c.r > 0.25f) ++cube;
    }
  }
  EXPECT_GT(cube, 200) << "the cube";
}

}  // namespace
