#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_model.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screenshot.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/window_host.h"
#include "engine/ui/rect_transform.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "game_flow/race_window_fixture.h"
#include "scenes/level_end_setup.h"
#include "scenes/race_scene.h"
#include "scenes/screens_setup.h"
#include "scenes/standings_setup.h"
#include "service_clients/service_script.h"
#include "standings/first_place_marker.h"
#include "standings/first_place_marker_anchor.h"
#include "standings/first_place_marker_on_screen.h"
#include "standings/placement.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace standings_test {
namespace {

using engine::Color;
using Look = scenes::StandingsLook;
using Screens = scenes::ScreensLook;

// The race on a phone-shaped window under the virtual display, photographed
// mid-race and on the level-completed screen; the pictures are written to
// the test folder for a look and checked by their key colours.
class StandingsScreenshotTest : public game_flow_test::RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    OpenRaceWindow(540, 1170);
    // The race after the layout repeats, and no ad fills: the pacing runs on
    // the wall clock, and a loaded machine took this test past the first
    // minute, where an interstitial covered the level-completed screen.
    GameFramework::SimpleGame::LevelManager::reseedOverride = 2;
    FillNoAds();
  }

  void Shoot(const char* name) {
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, std::string("standings_") + name);
    // The canvas scales halfway between width and height.
    scale = std::sqrt(static_cast<float>(frame.width) / Screens::referenceWidth *
                      static_cast<float>(frame.height) / Screens::referenceHeight);
  }

  // Pixels in a box given in canvas units from the top-left corner that pass a test.
  template <class Test>
  int Count(float x0, float y0, float x1, float y1, Test test) const {
    int n = 0;
    for (float y = y0; y < y1; y += 2) {
      for (float x = x0; x < x1; x += 2) {
        const int px = static_cast<int>(x * scale),
                  py = frame.height - 1 - static_cast<int>(y * scale);
        if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
        if (test(frame.GetPixel(px, py))) ++n;
      }
    }
    return n;
  }
  float ScreenWidth() const { return static_cast<float>(frame.width) / scale; }
  float ScreenHeight() const { return static_cast<float>(frame.height) / scale; }

  static bool IsGold(Color c) { return c.r > 0.85f && c.g > 0.6f && c.g < 0.9f && c.b < 0.35f; }
  static bool IsMarker(Color c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.35f; }

  float scale = 1;
};

TEST_F(StandingsScreenshotTest, MidRaceTheStandingsShowAndTheLevelCompletedScreenShowsTheRewards) {
  GameFramework::SimpleGame::LevelManager::SetLevel(20);
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(5);
  Tap();
  Frames(40);
  Shoot("crown_level_20");
  {
    // The crown sits on the leader's labels, just above its name tag.
    const auto* crown = engine::GameObject::Find("LeaderCrown");
    ASSERT_NE(crown, nullptr);
    const auto* onScreen = engine::GameObject::Find("FirstPlaceMarker")
                               ->GetComponent<Stepdash::FirstPlaceMarker_OnScreen>();
    ASSERT_TRUE(onScreen->IsShown()) << "the leader is in view at the start";
    const engine::ui::RectTransform* rect = onScreen->crown.Get();
    const float x = rect->anchorMin.x * ScreenWidth();
    const float bottom = (1 - rect->anchorMin.y) * ScreenHeight();
    EXPECT_GT(Count(x - 40, bottom - Look::leaderCrownHeight, x + 40, bottom, IsGold), 60)
        << "a gold crown where it is placed";
    const Stepdash::FirstPlaceMarkerAnchor* anchor = onScreen->marker->Anchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->player->placement->Value(), 1) << "over the leader";
  }
  Frames(110);
  Shoot("mid_race_level_20");
  // The window of rows around the human's: at least five rows' worth of
  // colour, the human's ring among them.
  const float listLeft = Look::left, listRight = Look::left + Look::rowWidth;
  const float listTop = Look::top - (Look::rowHeight + Look::rowGap);
  const float listBottom = Look::top + 5 * (Look::rowHeight + Look::rowGap);
  EXPECT_GT(Count(listLeft, listTop, listRight, listBottom, IsMarker), 60)
      << "the human's row is ringed";
  const int rowPixels = Count(listLeft + 30, Look::top, listRight - 30, listBottom, [](Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo > 0.3f;  // saturated racer colours, not the sky
  });
  EXPECT_GT(rowPixels, 800) << "rows in the racers' colours";
  EXPECT_LT(listRight, ScreenWidth() / 2 + 100) << "the list keeps to the left";

  // Finish first: the rank, the crown on the badge, the coins and crowns earned.
  Stepdash::Player* main = Stepdash::PlayerManager::Instance()->MainPlayer();
  ASSERT_NE(main, nullptr);
  Stepdash::Character* player = main->character.Get();
  ASSERT_NO_FATAL_FAILURE(DropIntoTheBasin(player));
  ASSERT_EQ(main->placement.Get()->Value(), 1);
  Frames(30);
  Shoot("level_completed");
  const float centreX = ScreenWidth() / 2;
  const float panelCentre = ScreenHeight() / 2 - Screens::endPanelCentreY;
  const float panelTop = panelCentre - Screens::endPanelHeight / 2;
  EXPECT_GT(Count(centreX - 100, panelTop - Look::crownAboveTop - 75, centreX + 100, panelTop - 60,
                  IsGold),
            300)
      << "the crown sits on the badge";
  EXPECT_GT(Count(centreX - 300, panelCentre - Look::rankY - 60, centreX + 300,
                  panelCentre - Look::rankY + 60, IsMarker),
            150)
      << "1st";
  EXPECT_GT(Count(centreX - 320, panelCentre - Look::earningsY - 50, centreX + 320,
                  panelCentre - Look::earningsY + 50, IsGold),
            300)
      << "the coin and crown icons";
}

}  // namespace
}  // namespace standings_test
