/*
 * Passes a toggle's state on to an activator as index 1 or 0. Awake subscribes and OnDestroy drops
 * the subscription, whose handler points to this object.
 */
#include "presentation/toggle_button_control_activator.h"

#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "presentation/activator.h"

namespace Stepdash {

void ToggleButton_ControlActivator::Awake() {
  engine::ui::Toggle* toggle = button.Get();
  if (!toggle) {
    engine::Log::Warning("ToggleButton_ControlActivator : Awake : no toggle set");
    return;
  }
  valueChanged_ =
      engine::Subscription(toggle->onValueChanged, [this](bool value) { Apply(value); });
  // The event reports only later changes, so the starting value is applied by hand.
  Apply(toggle->isOn());
}

void ToggleButton_ControlActivator::OnDestroy() { valueChanged_.Reset(); }

void ToggleButton_ControlActivator::Apply(bool value) {
  if (Activator* a = activator.Get()) a->SetSelectedIndex(value ? 1 : 0);
}

}  // namespace Stepdash
