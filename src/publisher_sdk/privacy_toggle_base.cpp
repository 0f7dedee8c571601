/*
 * Binds a consent to the toggle on its own object: Awake finds the control and forwards its
 * changes to OnToggle, and OnEnable reloads its state from MustCheckOnEnable.
 */
#include "publisher_sdk/privacy_toggle_base.h"

#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

bool PrivacyToggleBase::IsOn() const {
  const engine::ui::Toggle* control = toggle.Get();
  return control && control->isOn();
}

void PrivacyToggleBase::Awake() {
  toggle = gameObject()->GetComponent<engine::ui::Toggle>();
  engine::ui::Toggle* control = toggle.Get();
  if (!control) {
    BriskSDKLog::LogWarning("PrivacyToggleBase : Awake : no toggle on " + gameObject()->name());
    return;
  }
  changed_ = engine::Subscription(control->onValueChanged, [this](bool isOn) { OnToggle(isOn); });
}

void PrivacyToggleBase::OnEnable() {
  // Set without notifying, so that showing the stored state does not reach OnToggle as a change.
  if (engine::ui::Toggle* control = toggle.Get())
    control->SetIsOnWithoutNotify(MustCheckOnEnable());
}

}  // namespace BriskInternal
