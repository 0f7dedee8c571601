#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "course/step.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/math/rect.h"
#include "engine/render/screenshot.h"
#include "game_flow/level_manager.h"
#include "game_flow/race_window_fixture.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_debug.h"
#include "scenes/race_scene.h"
#include "support/screenshot_support.h"

namespace {

using BriskInternal::BriskSDKDebug;
using engine::Color;

// The SDK's debug corner over the race on a phone-shaped window with a
// notch, photographed as the window shows it (the debug panels are drawn
// at the window's size over the finished frame) and written to the test
// folder for a look.
class SdkDebugScreenshotTest : public game_flow_test::RaceWindowTest {
 protected:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 844;
  static constexpr int kNotch = 47;

  void SetUp() override {
    RaceWindowTest::SetUp();
    Brisk::BriskSDK::ResetForNextRun();
    OpenRaceWindow(kWidth, kHeight);
    engine::Screen::SetNativeSafeArea(engine::Rect(0, 34, kWidth, kHeight - 34 - kNotch));
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(5);
  }
  void TearDown() override {
    RaceWindowTest::TearDown();
    Brisk::BriskSDK::ResetForNextRun();
  }

  void Shoot(const char* name) {
    Frames(3);
    host.RequestWindowCapture();
    Frames(1);
    ASSERT_TRUE(host.TakeWindowCapture(frame));
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    testing_support::KeepShot(frame, std::string("sdk_debug_") + name);
  }

  // Pixels of a box of the window (x, y from the top-left) that were not
  // of a kind in `before` and are in the frame now.
  template <class Kind>
  int NewPixels(const engine::Texture& before, int x0, int y0, int x1, int y1, Kind kind) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const int row = frame.height - 1 - y;
        if (kind(frame.GetPixel(x, row)) && !kind(before.GetPixel(x, row))) ++count;
      }
    }
    return count;
  }
  static bool Grey(Color c) {
    return std::abs(c.r - c.g) < 0.04f && std::abs(c.g - c.b) < 0.04f && c.r > 0.3f && c.r < 0.7f;
  }
  static bool Dark(Color c) { return c.r + c.g + c.b < 0.45f; }
};

TEST_F(SdkDebugScreenshotTest, TheSdksCornerShowsBelowTheNotchOnlyWhileTheDebugPanelIsOpen) {
  const BriskSDKDebug* debug = engine::FindObjectOfType<BriskSDKDebug>();
  ASSERT_NE(debug, nullptr);
  // The label's place in window pixels (the game may render smaller).
  const float k = static_cast<float>(kHeight) / static_cast<float>(engine::Screen::height());
  const engine::Vector2 at = debug->LabelPosition();
  const int x0 = static_cast<int>(at.x * k), y0 = static_cast<int>(at.y * k);
  const int textHeight = static_cast<int>(debug->LabelFontSize() * k) + 2;
  EXPECT_GE(y0, kNotch) << "the label starts below the notch";

  Shoot("closed");
  const engine::Texture closed = frame;

  host.overlay().visible = true;
  Shoot("open");
  // The label is written in grey at its place, not in the notch above it
  // (where only the game's own edges flicker a little from frame to frame).
  const int label = NewPixels(closed, x0, y0, x0 + 200, y0 + textHeight, Grey);
  EXPECT_GT(label, 60);
  EXPECT_LT(NewPixels(closed, x0, kNotch - textHeight, x0 + 200, kNotch, Grey), label / 4);
  // The SDK's panel opens under it (dark but for its lines), inside the window.
  EXPECT_GT(NewPixels(closed, x0, y0 + 2 * textHeight, x0 + 200, y0 + 6 * textHeight, Dark),
            200 * 4 * textHeight / 2);
  EXPECT_EQ(NewPixels(closed, kWidth - 3, 0, kWidth, kHeight / 2, Dark), 0);
}

}  // namespace
