#include <gtest/gtest.h>

#include <string>

#include "course/step.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game_flow/level_manager.h"
#include "game_flow/race_window_fixture.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/privacy_pop_up_template.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "scenes/race_scene.h"
#include "service_adapters/privacy_manager.h"
#include "support/screenshot_support.h"

namespace {

using BriskInternal::BriskPrivacyManager;
using engine::Color;
using Look = BriskInternal::PrivacyPopUpLook;

// The privacy pop-up over the race, as a phone shows it: photographed once
// it has settled, written to the test folder for a look, and checked by its
// key pixels (reference units from the top-left corner of a 1080 x 1920
// screen).
class PrivacyScreenshotTest : public game_flow_test::RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    Brisk::BriskSDK::ResetForNextRun();
    OpenRaceWindow(540, 960);
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
  }
  void TearDown() override {
    RaceWindowTest::TearDown();
    Brisk::BriskSDK::ResetForNextRun();
  }

  void Shoot(const char* name) {
    Frames(20);
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, std::string("privacy_") + name);
  }
  // A pixel of the frame at a fraction of an element's rectangle (0, 0 its
  // bottom-left corner).
  Color At(const std::string& path, float fx = 0.5f, float fy = 0.5f) const {
    return testing_support::PixelIn(frame, Box(path), fx, fy);
  }
  static engine::Rect Box(const std::string& path) {
    return Element(path)->GetComponent<engine::ui::RectTransform>()->worldRect();
  }
  static engine::GameObject* Element(const std::string& path) {
    engine::Transform* found =
        BriskPrivacyManager::Instance()->popUp->gameObject()->transform()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->gameObject();
  }
  static void ExpectClose(Color actual, Color expected, const std::string& what) {
    testing_support::ExpectColourNear(actual, expected, 0.06f, what);
  }
  float InkShare(const std::string& path) const {
    return testing_support::InkShare(frame, Box(path));
  }
};

TEST_F(PrivacyScreenshotTest, TheWelcomeScreenCoversTheRaceWithTheQuestionAndItsTwoAnswers) {
  BriskInternal::BriskSDKSettings settings;
  settings.disablePrivacyManagement = false;
  Brisk::BriskSDK::SetSettings(settings);
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Shoot("welcome");

  // The race behind is shaded; the card is white, its title and text written.
  const Color corner = frame.GetPixel(5, frame.height - 5);
  EXPECT_LT(corner.r + corner.g + corner.b, 1.2f) << "the sky is shaded";
  ExpectClose(At("WelcomeScreen/Card", 0.03f, 0.5f), Look::card, "card");
  EXPECT_GT(InkShare("WelcomeScreen/Card/Title"), 0.08f) << "the title";
  EXPECT_GT(InkShare("WelcomeScreen/Card/Message"), 0.04f) << "the message";
  ExpectClose(At("WelcomeScreen/Card/OKButton", 0.15f), Look::primary, "OK");
  ExpectClose(At("WelcomeScreen/Card/ManageDataSettingsButton", 0.06f), Look::secondary,
              "manage data settings");
  // The buttons sit inside the card, below the message.
  const auto rect = [](const std::string& path) {
    return Element(path)->GetComponent<engine::ui::RectTransform>()->worldRect();
  };
  EXPECT_GT(rect("WelcomeScreen/Card/ManageDataSettingsButton").y, rect("WelcomeScreen/Card").y);
  EXPECT_LT(rect("WelcomeScreen/Card/OKButton").y + rect("WelcomeScreen/Card/OKButton").height,
            rect("WelcomeScreen/Card/Message").y);
}

TEST_F(PrivacyScreenshotTest, TheDataSettingsScreenShowsEachConsentOnItsSwitch) {
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  Frames(2);
  // A player who switched analytics off before.
  engine::KeyValueStore::SetInt(BriskPrivacyManager::analyticsEnabled_saveKey, 0);
  Stepdash::PrivacyManager::Instance()->ShowPrivacySettings();
  Shoot("data_settings");

  EXPECT_GT(InkShare("DataSettingsScreen/Card/Title"), 0.08f) << "the title";
  // Each switch, sampled on its track above the knob: analytics off, the others on.
  struct Row {
    const char* path;
    const char* toggle;
    Color track;
  };
  const Row rows[] = {{"DataSettingsScreen/Card/AnalyticsRow", "AnalyticsToggle", Look::switchOff},
                      {"DataSettingsScreen/Card/AdsRow", "AdsToggle", Look::switchOn},
                      {"DataSettingsScreen/Card/AgeRow", "AgeToggle", Look::switchOn}};
  for (const Row& row : rows) {
    const std::string path = row.path;
    const std::string toggle = path + "/" + row.toggle;
    ExpectClose(At(toggle, 0.5f, 0.95f), row.track, toggle);
    EXPECT_GT(InkShare(path + "/Label"), 0.04f) << path;
    EXPECT_GT(InkShare(path + "/Explanation"), 0.02f) << path;
  }
  ExpectClose(At("DataSettingsScreen/Card/OKButton", 0.2f), Look::primary, "OK");
  ExpectClose(At("DataSettingsScreen/Card/BackButton", 0.2f), Look::secondary, "Back");
}

}  // namespace
