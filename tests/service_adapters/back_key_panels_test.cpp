// The back key on the race's cover: while the options panel, the shop or
// the privacy data settings are open, Back closes the one on top and the game
// stays; with nothing open, Back steps the game away.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/main_loop.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "game_flow/options_menu.h"
#include "game_flow/shop_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "publisher_sdk/sdk_fixture.h"
#include "scenes/race_scene.h"
#include "scenes/shop_setup.h"
#include "service_adapters/privacy_manager.h"

namespace {

using GameFramework::SimpleGame::LevelManager;

class CountingHost : public engine::HeadlessInputHost {
 public:
  void MoveToBackground() override { ++movedToBack; }
  int movedToBack = 0;
};

class BackKeyPanelsTest : public sdk_testing::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine::Engine::SetHost(&host);
    LevelManager::ResetOverrides();
    LevelManager::reseedOverride = 2;
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Step(3);
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    SdkTest::TearDown();
    LevelManager::ResetOverrides();
  }

  void Back() {
    engine::InputFeed::KeyCodeEvent(engine::KeyCode::Escape, true);
    Step(1);
    engine::InputFeed::KeyCodeEvent(engine::KeyCode::Escape, false);
    Step(1);
  }

  static GameFramework::OptionsMenu* Options() {
    std::vector<GameFramework::OptionsMenu*> menus;
    engine::FindObjectsOfType(menus);
    return menus.empty() ? nullptr : menus.front();
  }
  static bool ShopOpen() {
    return GameFramework::ShopManager::Instance()->IsShopOpen(scenes::kSkinShopName);
  }
  static BriskInternal::PrivacySettingsPopUp* PopUp() {
    auto* manager = BriskInternal::BriskPrivacyManager::Instance();
    return manager ? manager->popUp.Get() : nullptr;
  }

  CountingHost host;
};

TEST_F(BackKeyPanelsTest, BackClosesTheOpenPanelInsteadOfSteppingAway) {
  ASSERT_NE(Options(), nullptr);
  ASSERT_NE(PopUp(), nullptr);
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<bool()> isOpen;
  };
  const std::vector<Case> cases = {
      {"options", [] { Options()->Open(); }, [] { return Options()->IsOpen(); }},
      {"shop", [] { GameFramework::ShopManager::Instance()->OpenShop(scenes::kSkinShopName); },
       [] { return ShopOpen(); }},
      {"privacy data settings", [] { Stepdash::PrivacyManager::Instance()->ShowPrivacySettings(); },
       [] { return PopUp()->IsOpen(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    Step(2);
    ASSERT_TRUE(c.isOpen());
    Back();
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(host.movedToBack, 0);
  }

  // Two open at once: Back closes the one opened last, then the other.
  Options()->Open();
  Stepdash::PrivacyManager::Instance()->ShowPrivacySettings();
  Step(2);
  Back();
  EXPECT_FALSE(PopUp()->IsOpen());
  EXPECT_TRUE(Options()->IsOpen());
  Back();
  EXPECT_FALSE(Options()->IsOpen());
  EXPECT_EQ(host.movedToBack, 0);

  // Nothing open: the game steps away, and the race is still on its cover.
  Back();
  EXPECT_EQ(host.movedToBack, 1);
  EXPECT_FALSE(GameFramework::Game::Instance()->IsGameStarted());
}

}  // namespace
