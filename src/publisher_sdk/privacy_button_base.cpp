/*
 * Looks up the button control on its own object once, at `Awake`, and routes its clicks to the
 * subclass's `OnClick`; without a control it logs and never subscribes.
 */
#include "publisher_sdk/privacy_button_base.h"

#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_sdk_log.h"

namespace BriskInternal {

void PrivacyButtonBase::Awake() {
  button = gameObject()->GetComponent<engine::ui::Button>();
  engine::ui::Button* control = button.Get();
  if (!control) {
    BriskSDKLog::LogWarning("PrivacyButtonBase : Awake : no button on " + gameObject()->name());
    return;
  }
  clicked_ = engine::Subscription(control->onClick, [this] { OnClick(); });
}

}  // namespace BriskInternal
