#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "packages/uni_ui/menu_button.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

/// The SDK's sample screen: a developer's page that calls the facade by
/// hand, one button per operation. It shows how the facade is meant to be
/// called, the rewarded handshake above all: ask first, and let the show
/// button be used only on a true answer.
namespace BriskSample {

/// Finds the button on its own object and hands every click to `OnClick`.
class ButtonBase : public UniUI::MenuButton {};

/// Every frame: `prefix` + the SDK's best score, on its label.
class Button_BestScore : public engine::Behaviour {
 public:
  std::string prefix = "Best Score = ";
  engine::Ref<engine::ui::Text> textComponent;

  void Update() override;
};

class Button_ShowBanner : public ButtonBase {
 protected:
  void OnClick() override;
};

class Button_HideBanner : public ButtonBase {
 protected:
  void OnClick() override;
};

/// Starts a game without levels.
class Button_NotifyGameStart : public ButtonBase {
 protected:
  void OnClick() override;
};

/// Ends the game with the field's score (a random one from 1 to 100 when
/// the field holds no number), a success without levels, then offers the
/// next random score.
class Button_NotifyGameEnd : public ButtonBase {
 public:
  engine::Ref<engine::ui::InputField> nextScoreInputField;

  void Start() override;

 protected:
  void OnClick() override;

 private:
  void PutRandomScore();
};

class Button_NotifyInterstitialOpportunity : public ButtonBase {
 protected:
  void OnClick() override;
};

/// Asks whether a rewarded video can be shown; the answer decides whether
/// `showRewardedButton` can be used.
class Button_NotifyRewardedOpportunity : public ButtonBase {
 public:
  engine::Ref<engine::ui::Button> showRewardedButton;

  void Start() override;

 protected:
  void OnClick() override;
};

class Button_ShowRewarded : public ButtonBase {
 protected:
  void OnClick() override;
};

/// The test suite is never there in the shipped build: the button removes
/// itself on its first frame.
class Button_ShowMediationTestSuite : public ButtonBase {
 public:
  void Start() override;

 protected:
  void OnClick() override;
};

/// Shown only where privacy management applies (it waits switched off for
/// that answer, and goes when the answer is no).
class Button_ShowPrivacySettings : public ButtonBase {
 public:
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnClick() override;

 private:
  engine::Event<bool>::Token token_ = 0;
  bool listening_ = false;
};

/// Loads the active scene again.
class Button_Reload : public ButtonBase {
 protected:
  void OnClick() override;
};

}  // namespace BriskSample
