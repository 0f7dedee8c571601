#include <gtest/gtest.h>

#include <string>

#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "game_flow/level_manager.h"
#include "presentation/uni_time.h"
#include "publisher_sdk/brisk_sdk.h"
#include "race_window_fixture.h"
#include "service_clients/mediation.h"
#include "service_clients/mediation_presenter.h"
#include "service_clients/service_clients.h"
#include "service_clients/service_script.h"
#include "support/screenshot_support.h"

namespace game_flow_test {
namespace {

using engine::Color;
using service_clients::Mediation;

// The stand-in network's ads over the race in a phone-shaped window: the
// banner under the cover, an interstitial and a rewarded video over the
// play, each photographed for a look and checked by its key pixels.
class AdsScreenshotTest : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    service_clients::ResetAllServices();
    Brisk::BriskSDK::ResetForNextRun();
    engine::Time::SetClock(&clock);
    OpenRaceWindow(540, 960);
    GameFramework::SimpleGame::LevelManager::reseedOverride = 1;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Run(2);
  }

  void TearDown() override {
    RaceWindowTest::TearDown();
    Brisk::BriskSDK::ResetForNextRun();
    service_clients::ResetAllServices();
  }

  /// Frames on the scripted clock, for this many seconds.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
      clock.Advance(0.02);
      engine::Engine::Frame(0.02f);
    }
  }

  void Shoot(const char* name) {
    ASSERT_TRUE(host.CaptureFrame(frame));
    testing_support::KeepShot(frame, name);
  }

  // A pixel as a fraction of the frame from its bottom-left corner.
  Color At(float x, float y) const {
    return frame.GetPixel(static_cast<int>(x * (frame.width - 1)),
                          static_cast<int>(y * (frame.height - 1)));
  }

  static void Press(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Press();
  }

  static bool Shown(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy();
  }

  engine::ManualClock clock;
};

bool Near(Color a, Color b, float tolerance = 0.08f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

TEST_F(AdsScreenshotTest, TheBannerSitsAlongTheBottomUnderTheCover) {
  Run(1);
  ASSERT_TRUE(Mediation::BannerShowing());
  Shoot("ads_banner");
  // The strip's light ground across the bottom, the course above it.
  const float strip = service_clients::MediationPresenter::kBannerHeight / 1920.0f;
  EXPECT_TRUE(Near(At(0.5f, strip * 0.1f), Color(0.98f, 0.98f, 0.99f, 1)));
  EXPECT_FALSE(Near(At(0.5f, strip * 1.6f), Color(0.98f, 0.98f, 0.99f, 1)));
}

TEST_F(AdsScreenshotTest, AnInterstitialCoversThePlayAndClosesWithItsButton) {
  Tap();
  // The pacing reads the clock: the race need not be played for it.
  clock.Advance(31);
  Brisk::BriskSDK::NotifyInterstitialOpportunity();
  Run(1);
  ASSERT_TRUE(Mediation::FullScreenAdShowing());
  EXPECT_TRUE(Stepdash::UniTime::Paused());
  EXPECT_FALSE(Shown("AdClose"));
  Shoot("ads_interstitial");
  // The dark stage at the edges, the white card in the middle.
  EXPECT_TRUE(Near(At(0.02f, 0.5f), Color(0.06f, 0.07f, 0.11f, 1)));
  EXPECT_TRUE(Near(At(0.5f, 0.35f), Color(1, 1, 1, 1)));
  Run(2.5);
  ASSERT_TRUE(Shown("AdClose"));
  Shoot("ads_interstitial_closable");
  Press("AdClose");
  Run(0.2);
  EXPECT_FALSE(Mediation::FullScreenAdShowing());
  EXPECT_FALSE(Stepdash::UniTime::Paused());
}

TEST_F(AdsScreenshotTest, ARewardedVideoCountsDownThenGrantsTheReward) {
  service_clients::ServiceScript script;
  script.mediation.rewarded.seconds = 3;
  service_clients::ServiceScript::SetCurrent(script);
  Tap();
  Run(1);
  bool offered = false;
  Brisk::BriskSDK::NotifyRewardedOpportunity([&offered](bool v) { offered = v; });
  ASSERT_TRUE(offered);
  std::vector<bool> ends;
  Brisk::BriskSDK::ShowRewarded([&ends](bool v) { ends.push_back(v); });
  Run(1.2);
  ASSERT_TRUE(Mediation::FullScreenAdShowing());
  EXPECT_TRUE(Shown("AdCountdown"));
  Shoot("ads_rewarded");
  Run(2);
  EXPECT_TRUE(Shown("AdRewardGranted"));
  Shoot("ads_rewarded_granted");
  Run(2);
  EXPECT_EQ(ends, (std::vector<bool>{true}));
  EXPECT_FALSE(Mediation::FullScreenAdShowing());
}

}  // namespace
}  // namespace game_flow_test
