#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Toggle;
}

namespace Stepdash {

/// A switch of the options panel for one comfort option: it shows the
/// stored choice and stores the player's.
class ToggleComfortButton : public engine::Behaviour {
 public:
  enum class EOption { ReducedMotion, ColourSafe };

  EOption option = EOption::ReducedMotion;
  /// The toggle on the same object unless set.
  engine::Ref<engine::ui::Toggle> button;

  void Awake() override;
  void OnDestroy() override { valueChange_.Reset(); }

 private:
  engine::Subscription valueChange_;
};

/// The same for each option, so a row names its option by type.
class ToggleReducedMotionButton : public ToggleComfortButton {
 public:
  ToggleReducedMotionButton() { option = EOption::ReducedMotion; }
};
class ToggleColourSafeButton : public ToggleComfortButton {
 public:
  ToggleColourSafeButton() { option = EOption::ColourSafe; }
};

}  // namespace Stepdash
