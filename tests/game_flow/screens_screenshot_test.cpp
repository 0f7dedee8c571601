#include <gtest/gtest.h>

#include <string>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_model.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "economy/money_manager.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screenshot.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/window_host.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "race_window_fixture.h"
#include "scenes/level_end_setup.h"
#include "scenes/race_scene.h"
#include "scenes/screens_setup.h"
#include "scripted_rewarded_caller.h"
#include "service_adapters/ads_call_manager.h"
#include "service_clients/service_script.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace game_flow_test {
namespace {

using Look = scenes::ScreensLook;
using engine::Color;
using testing_support::ExpectColourNear;

// The race scene drawn into a real window under the virtual display: each
// screen is photographed once it has animated in, written to the test
// temporary folder for a look, and checked by its key pixels.
class ScreensScreenshotTest : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    OpenRaceWindow(540, 960);
    // The opponents' colours are drawn after the layout: fix them, so the
    // pixels sampled below never land on a row painted a random colour.
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
    FillNoAds();
  }

  void Shoot(const char* name) {
    Frames(30);
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, std::string("screens_") + name);
    scale = static_cast<float>(frame.width) / Look::referenceWidth;
  }

  // A pixel given in reference units from the top-left corner.
  Color At(float x, float yFromTop) const {
    return frame.GetPixel(static_cast<int>(x * scale),
                          frame.height - 1 - static_cast<int>(yFromTop * scale));
  }
  float Bottom(float yFromBottom) const {
    return static_cast<float>(frame.height) / scale - yFromBottom;
  }
  static float Centre() { return Look::referenceWidth / 2; }

  // Share of near-white pixels in a box (reference units): text on a panel.
  float WhiteShare(float x0, float y0, float x1, float y1) const {
    int white = 0, all = 0;
    for (float y = y0; y < y1; y += 4) {
      for (float x = x0; x < x1; x += 4) {
        const Color c = At(x, y);
        ++all;
        if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++white;
      }
    }
    return all ? static_cast<float>(white) / static_cast<float>(all) : 0;
  }

  // The colour of a panel over whatever lies behind it.
  static bool IsPanel(Color c) { return c.b > c.r + 0.1f && c.r < 0.25f && c.g < 0.3f; }

  static Stepdash::Character* MainCharacter() {
    Stepdash::Player* main = Stepdash::PlayerManager::Instance()->MainPlayer();
    return main ? main->character.Get() : nullptr;
  }

  float scale = 1;
};

TEST_F(ScreensScreenshotTest, CoverPlayGameOverAndLevelCompletedLookFinished) {
  GameFramework::SimpleGame::LevelManager::SetLevel(7);
  engine::KeyValueStore::SetInt(VodUduzi::MoneyManager::GetMoneyInitializedSaveKey("Gem"), 1);
  engine::KeyValueStore::SetInt(VodUduzi::MoneyManager::GetMoneySaveKey("Gem"), 1234);
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);

  // Cover: the level on a navy panel, the yellow prompt at the foot.
  Shoot("cover");
  const float panelY = Look::coverPanelCentreY;
  EXPECT_TRUE(IsPanel(At(Centre() - Look::coverPanelWidth / 2 + 30, panelY)));
  EXPECT_GT(WhiteShare(Centre() - 250, panelY - 60, Centre() + 250, panelY + 60), 0.12f)
      << "the level is written";
  ExpectColourNear(At(Centre() - Look::promptWidth / 2 + 60, Bottom(Look::promptCentreY)),
                   Look::coverPrompt, 0.08f, "cover prompt");

  // Play: only the level pill at the top; the prompt has gone.
  Tap();
  Shoot("play");
  EXPECT_TRUE(IsPanel(At(Centre() - Look::playPillWidth / 2 + 40, Look::playPillCentreY)));
  EXPECT_GT(WhiteShare(Centre() - 150, Look::playPillCentreY - 30, Centre() + 150,
                       Look::playPillCentreY + 30),
            0.08f);
  const Color whereThePromptWas =
      At(Centre() - Look::promptWidth / 2 + 60, Bottom(Look::promptCentreY));
  EXPECT_FALSE(whereThePromptWas.r > 0.9f && whereThePromptWas.g > 0.7f &&
               whereThePromptWas.b < 0.35f);
  EXPECT_FALSE(IsPanel(At(Centre() - Look::coverPanelWidth / 2 + 30, Look::coverPanelCentreY)));
  // The gems, top right: the green gem the stairs carry, the count in white
  // on a pill of the panels' colour (white digits alone vanished on a pale sky).
  const float gemY = Look::gemPillInset + Look::gemPillSize.y / 2;
  const float gemRight = Look::referenceWidth - Look::gemPillInset;
  EXPECT_TRUE(IsPanel(At(gemRight - 90, gemY + 34))) << "the gems' pill";
  const Color gem = At(gemRight - Look::gemPillSize.x + 8 + (Look::gemPillSize.y - 10) / 2, gemY);
  EXPECT_TRUE(gem.g > gem.r + 0.3f && gem.g > gem.b + 0.2f)
      << "the gem is green: " << gem.r << ", " << gem.g << ", " << gem.b;
  EXPECT_GT(WhiteShare(gemRight - 150, gemY - 25, gemRight - 20, gemY + 25), 0.12f)
      << "1234 is written";

  // Game over: the course dimmed, a panel with its title, the coral prompt.
  const Color skyInPlay = At(20, 20);
  MainCharacter()->Kill();
  Shoot("game_over");
  const Color skyDimmed = At(20, 20);
  EXPECT_LT(skyDimmed.r + skyDimmed.g + skyDimmed.b,
            0.75f * (skyInPlay.r + skyInPlay.g + skyInPlay.b));
  const float endPanelY = Look::referenceHeight / 2 - Look::endPanelCentreY;
  EXPECT_TRUE(IsPanel(At(Centre() - Look::endPanelWidth / 2 + 30, endPanelY + 150)));
  EXPECT_GT(WhiteShare(Centre() - 300, endPanelY - 60, Centre() + 300, endPanelY + 40), 0.12f)
      << "Game Over";
  ExpectColourNear(At(Centre() - Look::promptWidth / 2 + 60, Bottom(Look::promptCentreY)),
                   Look::gameOverPrompt, 0.08f, "retry prompt");

  // Level completed, in the next play: the green badge and prompt.
  Frames(10);
  Tap();
  Frames(2);
  Tap();
  Frames(5);
  Stepdash::Character* player = MainCharacter();
  ASSERT_NE(player, nullptr);
  ASSERT_NO_FATAL_FAILURE(DropIntoTheBasin(player));
  Shoot("level_completed");
  EXPECT_TRUE(IsPanel(At(Centre() - Look::endPanelWidth / 2 + 30, endPanelY + 150)));
  ExpectColourNear(At(Centre(), endPanelY - Look::endPanelHeight / 2 - 60), Look::completedPrompt,
                   0.1f, "badge");
  EXPECT_GT(WhiteShare(Centre() - 380, endPanelY - 40, Centre() + 380, endPanelY + 60), 0.1f)
      << "Level 07 Completed!";
  ExpectColourNear(At(Centre() - Look::promptWidth / 2 + 60, Bottom(Look::promptCentreY)),
                   Look::completedPrompt, 0.08f, "continue prompt");
}

TEST_F(ScreensScreenshotTest, TheSkipOfferAndTheContinueCountdownLookFinished) {
  GameFramework::SimpleGame::LevelManager::SetLevel(7);
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(1);
  // A rewarded video can be had.
  auto* caller = engine::GameObject::Create("Caller")->AddComponent<ScriptedRewardedCaller>();
  Stepdash::AdsCallManager::Instance()->Select(caller);
  Tap();
  Frames(40);

  // Play, a second after the load: the yellow skip pill under the gems.
  Shoot("play_skip_offer");
  const float skipX = Look::referenceWidth + Look::skipButtonCentre.x;
  const float skipY = -Look::skipButtonCentre.y;
  ExpectColourNear(At(skipX + 40, skipY + Look::skipButtonHeight / 2 - 10), Look::skipButton, 0.08f,
                   "skip pill");

  // The fall: the countdown screen over the game over, its ring, the green
  // continue button and "No thanks" where the retry prompt was.
  MainCharacter()->Kill();
  Shoot("continue_countdown");
  const float panelY = Look::referenceHeight / 2 - Look::continuePanelCentreY;
  EXPECT_TRUE(IsPanel(At(Centre() - Look::continuePanelWidth / 2 + 30, panelY + 300)));
  ExpectColourNear(At(Centre() + 137, panelY - 40), Look::continueButton, 0.1f, "countdown ring");
  EXPECT_GT(WhiteShare(Centre() - 60, panelY - 120, Centre() + 60, panelY + 40), 0.1f)
      << "the seconds left";
  const float buttonY = panelY + Look::continuePanelHeight / 2 - Look::continueButtonCentreY;
  ExpectColourNear(At(Centre() + Look::promptWidth / 2 - 40, buttonY), Look::continueButton, 0.08f,
                   "continue button");
  ExpectColourNear(At(Centre() - Look::promptWidth / 2 + 30, Bottom(Look::promptCentreY)),
                   Look::declineButton, 0.08f, "no thanks");
  EXPECT_GT(WhiteShare(Centre() - 300, panelY - Look::continuePanelHeight / 2 + 60, Centre() + 300,
                       panelY - Look::continuePanelHeight / 2 + 180),
            0.08f)
      << "Continue?";
}

}  // namespace
}  // namespace game_flow_test
