#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "presentation/haptic_feedback_manager.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace Stepdash {

/// A pulse on every click of a button (the one on its object unless set).
class ButtonHapticFeedback : public engine::Behaviour {
 public:
  EHapticFeedbackType feedbackType = EHapticFeedbackType::SelectionChange;
  engine::Ref<engine::ui::Button> button;

  void Awake() override;
  void OnDestroy() override { click_.Reset(); }

 private:
  engine::Subscription click_;
};

/// A pulse on every change of a toggle (the one on its object unless set):
/// `feedbackTypeOn` when it turns on, `feedbackTypeOff` when it turns off.
class ToggleButtonHapticFeedback : public engine::Behaviour {
 public:
  EHapticFeedbackType feedbackTypeOn = EHapticFeedbackType::SelectionChange;
  EHapticFeedbackType feedbackTypeOff = EHapticFeedbackType::SelectionChange;
  engine::Ref<engine::ui::Toggle> button;

  void Awake() override;
  void OnDestroy() override { change_.Reset(); }

 private:
  engine::Subscription change_;
};

/// The player's vibration switch: shows the stored preference when
/// created, and stores every change under "HapticFeedbackUserEnable".
class ToggleEnableHapticFeedbackButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Toggle> button;

  void Awake() override;
  void OnDestroy() override { change_.Reset(); }

 private:
  engine::Subscription change_;
};

/// Removes an option (its `objectToDestroy`) on its first frame where the
/// platform has no haptics, or no haptics manager is there to ask.
class DestroyWhenHapticNotSupported : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> objectToDestroy;

  void Start() override;
};

}  // namespace Stepdash
