#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
struct PointerEventData;
}  // namespace engine::ui

namespace RorOdoriz {

class Button;

/// Forwards one event of a button to a designer-set action list.
class ButtonActionTrigger : public engine::Behaviour {
 public:
  engine::Ref<Button> button;
  engine::Event<> onEvent;

  void Start() override;
  void OnDestroy() override { subscription_.Reset(); }

 protected:
  virtual engine::Event<>& EventOf(Button& a_rButton) const = 0;

 private:
  engine::Subscription subscription_;
};

class ButtonActionTrigger_OnClick : public ButtonActionTrigger {
 protected:
  engine::Event<>& EventOf(Button& a_rButton) const override;
};
class ButtonActionTrigger_OnDown : public ButtonActionTrigger {
 protected:
  engine::Event<>& EventOf(Button& a_rButton) const override;
};
class ButtonActionTrigger_OnHold : public ButtonActionTrigger {
 protected:
  engine::Event<>& EventOf(Button& a_rButton) const override;
};
class ButtonActionTrigger_OnUp : public ButtonActionTrigger {
 protected:
  engine::Event<>& EventOf(Button& a_rButton) const override;
};

/// Lets a touch-library button drive an interface button: its down, up and
/// click reach the interface button as pointer events, so interface buttons
/// answer the touch controllers, keys and pads too.
class ControlUIButtonWithRorOdoriz : public engine::Behaviour {
 public:
  engine::Ref<Button> button;
  engine::Ref<engine::ui::Button> uiButton;
  /// The pointer record sent, made on first use.
  std::shared_ptr<engine::ui::PointerEventData> eventData;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::ui::PointerEventData& EventData();
  engine::Subscription down_;
  engine::Subscription up_;
  engine::Subscription click_;
};

/// Keeps an interface button that cannot be used in its disabled look, and
/// one that can in its own, whatever a fade in progress says.
class EnforceDeactivateStateWhenButtonNotInteractable : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> uiButton;

  void LateUpdate() override;
};

/// Logs every click of the button on its object ("On Click : ...").
class rorOdoriz_Debug_OnClick : public engine::Behaviour {
 public:
  engine::Ref<Button> button;

  void Start() override;
  void OnDestroy() override { click_.Reset(); }

 private:
  engine::Subscription click_;
};

}  // namespace RorOdoriz
