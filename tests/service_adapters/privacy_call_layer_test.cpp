/*
 * Follows a request for the privacy settings from its button to the SDK's pop-up. The first test
 * pairs the manager with a caller that counts, creating and destroying the two in different
 * orders. The second puts the SDK's own caller behind a real button and checks which screen comes
 * up. The third reloads the race, then asks the interface what a tap on the pop-up's OK button
 * would hit. The tests build on the SDK fixture, and level overrides are cleared after each one.
 */
#include <gtest/gtest.h>

#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "publisher_sdk/sdk_fixture.h"
#include "scenes/race_scene.h"
#include "service_adapters/brisk_sdk_privacy_caller.h"
#include "service_adapters/privacy_manager.h"
#include "service_adapters/show_privacy_settings_button.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using Stepdash::PrivacyManager;

// A caller that only counts, for the manager's bookkeeping.
class CountingCaller : public Stepdash::PrivacyCaller {
 public:
  void ShowPrivacySettings() override { ++shown; }
  int shown = 0;
};

class PrivacyCallLayerTest : public sdk_testing::SdkTest {
 protected:
  // Level overrides are static, so one left set by a test would carry over into the next.
  void TearDown() override {
    SdkTest::TearDown();
    LevelManagerReset();
  }
  static void LevelManagerReset() { GameFramework::SimpleGame::LevelManager::ResetOverrides(); }
};

TEST_F(PrivacyCallLayerTest, ACallerBeforeItsManagerIsAdoptedAndAGoneCallerIsForgotten) {
  engine::ScopedLogCapture log;
  auto* caller = GameObject::Create("Caller")->AddComponent<CountingCaller>();
  // The warning is counted with no frame stepped, so registration has to happen inside
  // AddComponent itself.
  EXPECT_EQ(log.Count(LogLevel::Warning, "no PrivacyManager yet"), 1);
  auto* manager = GameObject::Create("PrivacyManager")->AddComponent<PrivacyManager>();
  EXPECT_EQ(manager->Caller(), caller);
  manager->ShowPrivacySettings();
  EXPECT_EQ(caller->shown, 1);

  // The object goes within this call, so the manager must have let go of it by the next line.
  // `caller` must not be read from here on.
  engine::DestroyImmediate(caller->gameObject());
  EXPECT_EQ(manager->Caller(), nullptr);
  manager->ShowPrivacySettings();
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "PrivacyManager : ShowPrivacySettings : no privacy caller"), 1);

  // A caller whose manager goes waits for the next one.
  auto* second = GameObject::Create("Caller")->AddComponent<CountingCaller>();
  EXPECT_EQ(manager->Caller(), second);
  engine::DestroyImmediate(manager->gameObject());
  auto* next = GameObject::Create("PrivacyManager")->AddComponent<PrivacyManager>();
  EXPECT_EQ(next->Caller(), second);
}

// The options panel's button opens the SDK's data-settings screen through
// the manager and the SDK's caller.
TEST_F(PrivacyCallLayerTest, TheButtonOpensTheSdkDataSettingsScreen) {
  StartSdk();
  GameObject* privacy = GameObject::Create("PrivacyManager");
  privacy->AddComponent<PrivacyManager>();
  privacy->AddComponent<Stepdash::BriskSDKPrivacyCaller>();
  GameObject* buttonObject = GameObject::Create("ManagePrivacyButton");
  auto* button = buttonObject->AddComponent<engine::ui::Button>();
  buttonObject->AddComponent<Stepdash::ShowPrivacySettingsButton>();
  Step();
  auto* popUp = BriskInternal::BriskPrivacyManager::Instance()->popUp.Get();
  ASSERT_NE(popUp, nullptr);
  EXPECT_FALSE(popUp->IsOpen());
  button->Press();
  EXPECT_TRUE(popUp->IsOpen());
  // An object is active in the hierarchy only if its parents are too, so this also proves that the
  // pop-up's own object was switched on.
  EXPECT_TRUE(popUp->screenController->screens[1]->activeInHierarchy());
  EXPECT_FALSE(popUp->screenController->screens[0]->activeInHierarchy());
}

// The pop-up lives with the SDK root across scene loads: after the race is
// reloaded it still opens over the new race and takes the taps on its buttons.
TEST_F(PrivacyCallLayerTest, AfterTheRaceIsReloadedThePopUpStillOpensAndTakesTaps) {
  // Set before the scene loads, so that the first race is already built under it.
  GameFramework::SimpleGame::LevelManager::reseedOverride = 2;
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Step(2);
  GameFramework::Game::Instance()->Restart();
  Step(2);
  // Both singletons are fetched after the reload, never kept from before it, because a reload may
  // replace the scene's objects.
  PrivacyManager::Instance()->ShowPrivacySettings();
  Step(2);
  auto* popUp = BriskInternal::BriskPrivacyManager::Instance()->popUp.Get();
  ASSERT_TRUE(popUp->IsOpen());
  engine::Transform* ok =
      popUp->gameObject()->transform()->Find("DataSettingsScreen/Card/OKButton");
  ASSERT_NE(ok, nullptr);
  // The tap goes to the button's centre: a rectangle at (100, 40) of 200 x 60 is probed at (200,
  // 70). The raycast gives back one graphic, so anything lying over the button would be returned
  // in its place.
  const engine::Rect r = ok->gameObject()->GetComponent<engine::ui::RectTransform>()->worldRect();
  engine::ui::Graphic* hit =
      engine::ui::UiSystem::Current().Raycast({r.x + r.width / 2, r.y + r.height / 2});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject(), ok->gameObject());
}

}  // namespace
