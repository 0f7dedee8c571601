#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace UniUI {

/// The base of the interface's buttons: when created (once) it finds the
/// button on its own object and hands every click to `OnClick`, then calls
/// `OnAwake`; when destroyed it stops listening and calls `OnAwakeEnd`.
class MenuButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> button;
  bool awaken = false;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnClick() = 0;
  virtual void OnAwake() {}
  virtual void OnAwakeEnd() {}

 private:
  engine::Subscription click_;
};

/// The same for toggles: every value change goes to `OnValueChange`.
class ToggleButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Toggle> button;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnValueChange(bool value) = 0;
  virtual void OnAwake() {}

 private:
  engine::Subscription valueChange_;
};

}  // namespace UniUI
