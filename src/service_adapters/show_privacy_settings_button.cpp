/*
 * Connects a button to the privacy settings. The `PrivacyManager` is looked up at each click and
 * not stored, so it may be created or replaced after this component awakes.
 */
#include "service_adapters/show_privacy_settings_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "service_adapters/privacy_manager.h"

namespace Stepdash {

void ShowPrivacySettingsButton::Awake() {
  if (!button) button = gameObject()->GetComponent<engine::ui::Button>();
  engine::ui::Button* control = button.Get();
  if (!control) {
    engine::Log::Warning("ShowPrivacySettingsButton : Awake : no button on " +
                         gameObject()->name());
    return;
  }
  // Reached only with a button found; otherwise nothing is subscribed. The call goes through the
  // virtual `OnClick`, so an override gets the clicks.
  clicked_ = engine::Subscription(control->onClick, [this] { OnClick(); });
}

void ShowPrivacySettingsButton::OnClick() {
  PrivacyManager* manager = PrivacyManager::Instance();
  if (!manager) {
    engine::Log::Warning("ShowPrivacySettingsButton : OnClick : no PrivacyManager");
    return;
  }
  manager->ShowPrivacySettings();
}

}  // namespace Stepdash
