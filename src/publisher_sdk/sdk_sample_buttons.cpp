/*
 * Wires the sample screen's buttons to static calls of the SDK facade. Plain clicks go straight
 * through, while the rewarded and privacy buttons also wait for an answer that arrives in a
 * callback and then enables, shows or removes a button. Those callbacks hold engine references
 * instead of raw pointers and look the object up again when they run, since it may be gone by
 * then.
 */
#include "publisher_sdk/sdk_sample_buttons.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskSample {
namespace {

using Brisk::BriskSDK;
using BriskInternal::BoolText;
using BriskInternal::BriskSDKLog;

// The sample's scores: 1 to 100.
int RandomScore() { return engine::Random::Range(1, 101); }

}  // namespace

void Button_BestScore::Update() {
  if (engine::ui::Text* text = textComponent.Get())
    text->text = prefix + std::to_string(BriskSDK::BestScore());
}

void Button_ShowBanner::OnClick() { BriskSDK::ShowBanner(); }
void Button_HideBanner::OnClick() { BriskSDK::HideBanner(); }
void Button_NotifyGameStart::OnClick() { BriskSDK::NotifyGameStart(-1); }

void Button_NotifyGameEnd::Start() { PutRandomScore(); }

void Button_NotifyGameEnd::OnClick() {
  int score = 0;
  const std::string text = nextScoreInputField ? nextScoreInputField->text() : std::string();
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
  // The whole text has to parse as an int: "42" is used as it stands, while "", "12a" and a number
  // too large for an int each lead to a random score.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    score = RandomScore();
  BriskSDK::NotifyGameEnd(score, true, -1);
  PutRandomScore();
}

void Button_NotifyGameEnd::PutRandomScore() {
  if (engine::ui::InputField* field = nextScoreInputField.Get())
    field->SetText(std::to_string(RandomScore()));
}

void Button_NotifyInterstitialOpportunity::OnClick() { BriskSDK::NotifyInterstitialOpportunity(); }

void Button_NotifyRewardedOpportunity::Start() {
  if (engine::ui::Button* show = showRewardedButton.Get()) show->interactable = false;
}

void Button_NotifyRewardedOpportunity::OnClick() {
  // Copied to a local so that the callback captures the reference by value and not this, which may
  // be destroyed before the answer comes.
  const engine::Ref<engine::ui::Button> show = showRewardedButton;
  BriskSDK::NotifyRewardedOpportunity([show](bool canBeCalled) {
    BriskSDKLog::Log(
        std::string("Button_NotifyRewardedOpportunity : OnRewardedCanBeCalled : canBeCalled = ") +
        BoolText(canBeCalled));
    if (engine::ui::Button* button = show.Get()) button->interactable = canBeCalled;
  });
}

void Button_ShowRewarded::OnClick() {
  BriskSDK::ShowRewarded([](bool success) {
    BriskSDKLog::Log(std::string("Button_ShowRewarded : OnRewardedEnd : success = ") +
                     BoolText(success));
  });
}

void Button_ShowMediationTestSuite::Start() { engine::Destroy(gameObject()); }
void Button_ShowMediationTestSuite::OnClick() { BriskSDK::ShowMediationTestSuite(); }

void Button_ShowPrivacySettings::Start() {
  gameObject()->SetActive(false);
  const engine::Ref<Button_ShowPrivacySettings> self(this);
  listening_ = true;
  token_ = BriskSDK::AddSelectToManagePrivacyListener([self](bool managePrivacy) {
    Button_ShowPrivacySettings* button = self.Get();
    // The answer can come after the button has gone, for example after a scene change; there is
    // nothing left to show or remove then.
    if (!button) return;
    if (managePrivacy) {
      button->gameObject()->SetActive(true);
    } else {
      engine::Destroy(button->gameObject());
    }
  });
}

void Button_ShowPrivacySettings::OnDestroy() {
  // token_ starts at 0, so listening_ and not the token tells whether Start registered a listener.
  // If Start has not run, nothing is removed.
  if (listening_) BriskSDK::RemoveSelectToManagePrivacyListener(token_);
  listening_ = false;
  ButtonBase::OnDestroy();
}

void Button_ShowPrivacySettings::OnClick() { BriskSDK::ShowPrivacySettings(); }

void Button_Reload::OnClick() {
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

}  // namespace BriskSample
