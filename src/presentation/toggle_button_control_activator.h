#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Toggle;
}

namespace Stepdash {

class Activator;

/// Lets an on/off toggle choose between an activator's groups 0 (off) and 1
/// (on), from its value at creation and at every change.
class ToggleButton_ControlActivator : public engine::Behaviour {
 public:
  engine::Ref<Activator> activator;
  engine::Ref<engine::ui::Toggle> button;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply(bool value);

  engine::Subscription valueChanged_;
};

}  // namespace Stepdash
