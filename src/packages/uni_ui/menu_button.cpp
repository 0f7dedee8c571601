/*
 * Links interface buttons and toggles to the hooks of their subclasses. Awake finds the control
 * and subscribes before it calls OnAwake, and OnDestroy drops the subscription before MenuButton's
 * closing hook runs.
 */
#include "packages/uni_ui/menu_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace UniUI {

void MenuButton::Awake() {
  // Keeps a repeated Awake from running OnAwake twice.
  if (awaken) return;
  awaken = true;
  // A button assigned beforehand wins over the one on this object.
  if (!button) button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.Get()) {
    click_ = engine::Subscription(b->onClick, [this] { OnClick(); });
  } else {
    engine::Log::Warning("MenuButton : Awake : no button on " + gameObject()->name());
  }
  OnAwake();
}

void MenuButton::OnDestroy() {
  click_.Reset();
  // Pairs with OnAwake: an object that never woke gets no closing call.
  if (awaken) OnAwakeEnd();
}

void ToggleButton::Awake() {
  if (!button) button = GetComponent<engine::ui::Toggle>();
  if (engine::ui::Toggle* t = button.Get()) {
    valueChange_ = engine::Subscription(t->onValueChanged, [this](bool on) { OnValueChange(on); });
  } else {
    engine::Log::Warning("ToggleButton : Awake : no toggle on " + gameObject()->name());
  }
  OnAwake();
}

void ToggleButton::OnDestroy() { valueChange_.Reset(); }

}  // namespace UniUI
