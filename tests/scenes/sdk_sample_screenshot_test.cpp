#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/screenshot.h"
#include "scenes/sdk_sample_scene.h"
#include "support/binary_fixture.h"

namespace {

using engine::Color;
using Look = scenes::SdkSampleLook;

// The sample screen as `play --scene SdkSample` shows it on a phone-shaped
// window: photographed (kept in the test folder for a look) and checked by
// the pixels of the elements the interface tree places.
class SdkSampleScreenshotTest : public testing_support::StepdashBinaryTest {
 protected:
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };

  void Shoot() {
    ASSERT_EQ(RunStepdash("play --scene SdkSample --window 540x1080 --frames 20 --screenshot " +
                          dir + "/sample.png --ui-tree " + dir + "/tree.json"),
              0)
        << Read("err.txt");
    std::string error;
    ASSERT_TRUE(engine::ReadPng(dir + "/sample.png", shot, &error)) << error;
    engine::WritePng(shot, ::testing::TempDir() + "sdk_sample.png", &error);
    const nlohmann::json tree = nlohmann::json::parse(Read("tree.json"));
    for (const auto& element : tree["elements"]) {
      const auto& r = element["rect"];
      rects[element["path"]] = {r["x"], r["y"], r["width"], r["height"]};
    }
  }
  Color At(const std::string& path, float fx, float fy) const {
    const auto found = rects.find(path);
    EXPECT_NE(found, rects.end()) << path;
    if (found == rects.end()) return Color();
    const Rect& r = found->second;
    return shot.GetPixel(static_cast<int>(r.x + fx * r.width),
                         static_cast<int>(r.y + fy * r.height));
  }
  // Share of an element's pixels far from `ground`: something is drawn there.
  float DrawnShare(const std::string& path, Color ground) const {
    int drawn = 0, all = 0;
    for (float fy = 0.1f; fy < 0.95f; fy += 0.05f) {
      for (float fx = 0.05f; fx < 0.96f; fx += 0.02f) {
        const Color c = At(path, fx, fy);
        ++all;
        if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 0.6f)
          ++drawn;
      }
    }
    return static_cast<float>(drawn) / static_cast<float>(all);
  }
  static void ExpectClose(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 0.06f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.06f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.06f) << what;
  }

  engine::Texture shot;
  std::map<std::string, Rect> rects;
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
  const float top = rects["SdkSample/VariantIDLabel"].y;
  const float bottom =
      rects["SdkSample/ShowBannerButton"].y + rects["SdkSample/ShowBannerButton"].height;
  for (int y = static_cast<int>(bottom); y < static_cast<int>(top); y += 4) {
    for (int x = 0; x < shot.width; x += 4) {
      const Color c = shot.GetPixel(x, y);
      if (c.r > c.b + 0.2f && c.r > 0.25f) ++cube;
    }
  }
  EXPECT_GT(cube, 200) << "the cube";
}

}  // namespace
