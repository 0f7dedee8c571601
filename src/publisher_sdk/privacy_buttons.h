#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "publisher_sdk/privacy_button_base.h"

namespace BriskInternal {

/// Welcome screen: accept everything.
class Button_OK_WelcomeScreen : public PrivacyButtonBase {
 public:
  void OnClick() override;
};

/// Welcome screen: go to the data settings.
class Button_ManageDataSettings_WelcomeScreen : public PrivacyButtonBase {
 public:
  void OnClick() override;
};

/// Data-settings screen: keep the toggles' states.
class Button_OK_DataSettingsScreen : public PrivacyButtonBase {
 public:
  void OnClick() override;
};

/// Data-settings screen: back to the welcome screen, or closed once welcomed.
class Button_Back_DataSettingsScreen : public PrivacyButtonBase {
 public:
  void OnClick() override;
};

/// A link to a privacy policy. On its first frame it writes its address
/// into its label; without an address it hides itself, since a link that
/// goes nowhere is no use to the player.
class PrivacyLinkButtonBase : public PrivacyButtonBase {
 public:
  /// Optional: where the address is shown.
  engine::Ref<engine::ui::Text> textComponent;

  virtual std::string Address() const = 0;
  void OnClick() override;
  void Start() override;
};

/// The publisher's privacy policy, from the settings' `privacyPolicyLink`.
class Button_PrivacyPolicyLink : public PrivacyLinkButtonBase {
 public:
  std::string Address() const override;
};

/// The partners' privacy policies, at the designer's `url`.
class Button_PartnerPrivacyPolicyLink : public PrivacyLinkButtonBase {
 public:
  std::string url;
  std::string Address() const override { return url; }
};

}  // namespace BriskInternal
