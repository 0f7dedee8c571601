#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace GameFramework {

/// The small base of the game's interface buttons: when created it finds
/// the button on its own object and hands every click to `OnClick`.
class ButtonBase : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> button;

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
class ToggleBase : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Toggle> toggle;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnValueChange(bool value) = 0;
  virtual void OnAwake() {}

 private:
  engine::Subscription valueChange_;
};

}  // namespace GameFramework
