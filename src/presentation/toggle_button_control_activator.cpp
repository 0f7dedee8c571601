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
  subscribedButton_ = toggle;
  token_ = toggle->onValueChanged.Subscribe([this](bool value) { Apply(value); });
  Apply(toggle->isOn());
}

void ToggleButton_ControlActivator::OnDestroy() {
  if (engine::ui::Toggle* toggle = subscribedButton_.Get()) toggle->onValueChanged.Unsubscribe(token_);
  subscribedButton_.Reset();
}

void ToggleButton_ControlActivator::Apply(bool value) {
  if (Activator* a = activator.Get()) a->SetSelectedIndex(value ? 1 : 0);
}

}  // namespace Stepdash
