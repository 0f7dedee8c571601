/*
 * Connects a button or a toggle to its handler: Awake takes the component already set, or else the
 * one on its own object, subscribes to its event and then runs OnAwake.
 */
#include "game_flow/button_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace GameFramework {

void ButtonBase::Awake() {
  if (!button) button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.Get()) {
    click_ = engine::Subscription(b->onClick, [this] { OnClick(); });
  } else {
    engine::Log::Warning("ButtonBase : Awake : no button on " + gameObject()->name());
  }
  // Runs after the subscription is made, and also when no button was found, so code in OnAwake
  // must not count on button being set.
  OnAwake();
}

void ButtonBase::OnDestroy() {
  click_.Reset();
  OnAwakeEnd();
}

void ToggleBase::Awake() {
  if (!toggle) toggle = GetComponent<engine::ui::Toggle>();
  if (engine::ui::Toggle* t = toggle.Get()) {
    valueChange_ = engine::Subscription(t->onValueChanged, [this](bool on) { OnValueChange(on); });
  } else {
    engine::Log::Warning("ToggleBase : Awake : no toggle on " + gameObject()->name());
  }
  OnAwake();
}

void ToggleBase::OnDestroy() { valueChange_.Reset(); }

}  // namespace GameFramework
