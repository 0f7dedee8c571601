#include "presentation/button_haptic_feedback.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace Stepdash {
namespace {

// The control the designer named, or the one on the component's own object.
template <class Control>
Control* ControlOf(engine::Behaviour& owner, engine::Ref<Control>& control, const char* name) {
  if (!control) control = owner.GetComponent<Control>();
  Control* found = control.Get();
  if (!found) engine::Log::Warning(std::string(name) + " : Awake : no control to listen to");
  return found;
}

}  // namespace

void ButtonHapticFeedback::Awake() {
  if (engine::ui::Button* b = ControlOf(*this, button, "ButtonHapticFeedback")) {
    click_ = engine::Subscription(
        b->onClick, [this] { HapticFeedbackManager::TriggerHapticFeedback(feedbackType); });
  }
}

void ToggleButtonHapticFeedback::Awake() {
  if (engine::ui::Toggle* t = ControlOf(*this, button, "ToggleButtonHapticFeedback")) {
    change_ = engine::Subscription(t->onValueChanged, [this](bool on) {
      HapticFeedbackManager::TriggerHapticFeedback(on ? feedbackTypeOn : feedbackTypeOff);
    });
  }
}

void ToggleEnableHapticFeedbackButton::Awake() {
  engine::ui::Toggle* t = ControlOf(*this, button, "ToggleEnableHapticFeedbackButton");
  if (!t) return;
  change_ = engine::Subscription(
      t->onValueChanged, [](bool on) { HapticFeedbackManager::SetUserHapticFeedbackEnable(on); });
  // Showing the stored value is no change of the player's.
  t->SetIsOnWithoutNotify(HapticFeedbackManager::UserHapticFeedbackEnable());
}

void DestroyWhenHapticNotSupported::Start() {
  engine::GameObject* target = objectToDestroy.Get();
  if (!target) return;
  // Without a manager nobody can vibrate: the option has no use either.
  const HapticFeedbackManager* manager = HapticFeedbackManager::Instance();
  if (manager && manager->simulateHapticWithVibrationOnAndroid) return;
  engine::DestroyImmediate(target);
}

}  // namespace Stepdash
