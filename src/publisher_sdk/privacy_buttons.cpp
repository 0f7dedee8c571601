/*
 * Passes the pop-up's clicks to the privacy manager or, for links, to the URL opener. The four
 * screen buttons look the manager up at each click through `Manager`, so none keeps a pointer to
 * it. A link asks `Address()` at its start and again at each click, so its label shows the address
 * as it was at the start.
 */
#include "publisher_sdk/privacy_buttons.h"

#include "engine/core/game_object.h"
#include "engine/platform/url_opener.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {
namespace {

// Null, after a warning, when there is no manager: callers must test the result. `button` only
// names the clicked button in the log.
BriskPrivacyManager* Manager(const char* button) {
  BriskPrivacyManager* manager = BriskPrivacyManager::Instance();
  if (!manager) {
    BriskSDKLog::LogWarning(std::string(button) +
                            " : OnClick : no privacy manager; the click does nothing");
  }
  return manager;
}

}  // namespace

void Button_OK_WelcomeScreen::OnClick() {
  if (auto* manager = Manager("Button_OK_WelcomeScreen")) manager->OnClick_OK_WelcomeScreen();
}

void Button_ManageDataSettings_WelcomeScreen::OnClick() {
  if (auto* manager = Manager("Button_ManageDataSettings_WelcomeScreen"))
    manager->OnClick_ManageDataSettings_WelcomeScreen();
}

void Button_OK_DataSettingsScreen::OnClick() {
  if (auto* manager = Manager("Button_OK_DataSettingsScreen"))
    manager->OnClick_OK_DataSettingsScreen();
}

void Button_Back_DataSettingsScreen::OnClick() {
  if (auto* manager = Manager("Button_Back_DataSettingsScreen"))
    manager->OnClick_Back_DataSettingsScreen();
}

void PrivacyLinkButtonBase::Start() {
  const std::string address = Address();
  if (address.empty()) {
    BriskSDKLog::Log("PrivacyLinkButton : Start : " + gameObject()->name() +
                     " has no address; hidden");
    gameObject()->SetActive(false);
    return;
  }
  // The label is optional: a link without one stays visible and still opens its address.
  if (engine::ui::Text* label = textComponent.Get()) label->text = address;
}

void PrivacyLinkButtonBase::OnClick() { engine::UrlOpener::OpenURL(Address()); }

std::string Button_PrivacyPolicyLink::Address() const {
  return Brisk::BriskSDK::Settings().privacyPolicyLink;
}

}  // namespace BriskInternal
