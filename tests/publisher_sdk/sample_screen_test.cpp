#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_manager.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "publisher_sdk/sdk_fixture.h"
#include "scenes/sdk_sample_scene.h"

namespace {

using Brisk::BriskSDK;
using engine::GameObject;

// The SDK's sample screen, headless over the service stand-ins: each of
// its buttons reaches the facade, and the rewarded handshake goes as it
// documents (ask, then show only on a yes).
class SampleScreenTest : public sdk_testing::SdkTest {
 protected:
  void Open() {
    scenes::RegisterSdkSampleScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kSdkSampleSceneName);
    Step(5);
  }
  static engine::ui::Button* ButtonOf(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<engine::ui::Button>() : nullptr;
  }
  static void Press(const char* name) {
    if (engine::ui::Button* button = ButtonOf(name)) button->Press();
  }
  static std::string TextOf(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<engine::ui::Text>()->text : std::string("(none)");
  }
  static engine::ui::InputField* ScoreField() {
    GameObject* go = GameObject::Find("NextScoreField");
    return go ? go->GetComponent<engine::ui::InputField>() : nullptr;
  }
  static bool IsSampleScore(const std::string& text) {
    const int value = std::atoi(text.c_str());
    return std::to_string(value) == text && value >= 1 && value <= 100;
  }
  // Steps until the log has `line`, for at most `seconds` on the clock.
  bool StepUntil(const engine::ScopedLogCapture& log, const std::string& line, float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) {
      if (log.Contains(line)) return true;
      Step(1, 0.05f);
    }
    return log.Contains(line);
  }
};

TEST_F(SampleScreenTest, EachButtonReachesTheFacade) {
  engine::ScopedLogCapture log;
  Open();
  // The labels follow the SDK and the cohort.
  EXPECT_EQ(TextOf("BestScoreLabel"), "Best Score = 0");
  EXPECT_EQ(TextOf("VariantIDLabel"), "AB Test Variant ID = 0");
  EXPECT_EQ(GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->backgroundColor,
            engine::Color::white());
  // The test suite is never there; privacy management does not apply by default.
  EXPECT_EQ(GameObject::Find("ShowMediationTestSuiteButton"), nullptr);
  EXPECT_EQ(GameObject::Find("ShowPrivacySettingsButton"), nullptr);

  const size_t shown = Calls("mediation", "displayBanner").size();
  Press("HideBannerButton");
  Step();
  EXPECT_EQ(Calls("mediation", "hideBanner").size(), 1u);
  Press("ShowBannerButton");
  Step();
  EXPECT_EQ(Calls("mediation", "displayBanner").size(), shown + 1);

  // A game without levels, scored from the field, which then offers a new score.
  ASSERT_NE(ScoreField(), nullptr);
  EXPECT_TRUE(IsSampleScore(ScoreField()->text())) << ScoreField()->text();
  ScoreField()->SetText("42");
  Press("NotifyGameStartButton");
  Step();
  Press("NotifyGameEndButton");
  Step();
  EXPECT_EQ(BriskSDK::BestScore(), 42);
  EXPECT_EQ(BriskSDK::GamesCount(), 1);
  EXPECT_EQ(TextOf("BestScoreLabel"), "Best Score = 42");
  EXPECT_TRUE(log.Contains("BriskSDK : NotifyGameStart : level = -1"));
  EXPECT_TRUE(log.Contains("BriskSDK : NotifyGameEnd : score = 42 | success = True | level = -1"));
  EXPECT_TRUE(IsSampleScore(ScoreField()->text())) << ScoreField()->text();
  // A field without a number sends a random score.
  ScoreField()->SetText("many");
  Press("NotifyGameStartButton");
  Press("NotifyGameEndButton");
  EXPECT_EQ(BriskSDK::GamesCount(), 2);

  Press("NotifyInterstitialOpportunityButton");
  EXPECT_TRUE(log.Contains("BriskSDK : NotifyInterstitialOpportunity"));

  // Reload: the scene comes back with the same SDK root. The old button is
  // known by its handle (a new one may be made where the old one's memory was).
  const engine::Ref<GameObject> before = GameObject::Find("ReloadButton");
  ASSERT_TRUE(before);
  Press("ReloadButton");
  Step(2);
  EXPECT_FALSE(before) << "the scene was not loaded again";
  ASSERT_NE(GameObject::Find("ReloadButton"), nullptr);
  int roots = 0;
  for (const auto& object : engine::Scene::Active().objects())
    roots += !object->isDestroyed() && object->GetComponent<BriskInternal::BriskSDKManager>();
  EXPECT_EQ(roots, 1);
}

TEST_F(SampleScreenTest, ShowRewardedCanBeUsedOnlyAfterAYes) {
  struct Case {
    bool fill;
    const char* answer;
  };
  for (const Case c : {Case{true, "canBeCalled = True"}, Case{false, "canBeCalled = False"}}) {
    SCOPED_TRACE(c.answer);
    Script({{"mediation", {{"rewarded", {{"fill", c.fill}, {"seconds", 1}}}}}});
    engine::ScopedLogCapture log;
    Open();
    engine::ui::Button* show = ButtonOf("ShowRewardedButton");
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->interactable) << "before asking";
    Press("NotifyRewardedOpportunityButton");
    ASSERT_TRUE(StepUntil(
        log,
        std::string("Button_NotifyRewardedOpportunity : ") + "OnRewardedCanBeCalled : " + c.answer,
        5));
    EXPECT_EQ(show->interactable, c.fill);
    if (!c.fill) continue;
    Press("ShowRewardedButton");
    EXPECT_TRUE(StepUntil(log, "Button_ShowRewarded : OnRewardedEnd : success = True", 10));
    testing_support::ResetEngine();
    BriskSDK::ResetForNextRun();
    service_clients::ResetAllServices();
    engine::Time::SetClock(&clock);
  }
}

TEST_F(SampleScreenTest, ThePrivacyButtonStaysWherePrivacyIsManaged) {
  engine::KeyValueStore::SetInt(BriskInternal::BriskPrivacyManager::hasBeenWelcomed_saveKey, 1);
  engine::KeyValueStore::SetInt(BriskInternal::BriskPrivacyManager::managePrivacy_saveKey, 1);
  Open();
  GameObject* button = GameObject::Find("ShowPrivacySettingsButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeInHierarchy());
  button->GetComponent<engine::ui::Button>()->Press();
  Step();
  EXPECT_TRUE(BriskInternal::BriskPrivacyManager::Instance()->popUp->IsOpen());
}

}  // namespace
