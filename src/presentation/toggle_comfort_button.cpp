/*
 * Ties a toggle to one of two stored options. Awake finds the toggle, subscribes a handler that
 * writes the option, then shows the stored value without raising the event.
 */
#include "presentation/toggle_comfort_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "presentation/comfort_options.h"

namespace Stepdash {

void ToggleComfortButton::Awake() {
  if (!button) button = GetComponent<engine::ui::Toggle>();
  engine::ui::Toggle* toggle = button.Get();
  if (!toggle) {
    engine::Log::Warning("ToggleComfortButton : Awake : no toggle on " + gameObject()->name());
    return;
  }
  // Copied, so the handler needs no pointer to this component; a change of `option` after Awake
  // does not reach it.
  const EOption which = option;
  valueChange_ = engine::Subscription(toggle->onValueChanged, [which](bool on) {
    if (which == EOption::ReducedMotion) {
      ComfortOptions::SetReducedMotion(on);
    } else {
      ComfortOptions::SetColourSafe(on);
    }
  });
  // Showing the stored choice is no change of the player's.
  toggle->SetIsOnWithoutNotify(which == EOption::ReducedMotion ? ComfortOptions::ReducedMotion()
                                                               : ComfortOptions::ColourSafe());
}

}  // namespace Stepdash
