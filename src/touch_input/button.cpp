/*
 * Keeps a button's pressed state and raises its events. `Press`, `Release` and `Cancel` check the
 * state, then go through `_Press`, `_Release` or `_Cancel`, which wrap `Down` or `Up` and finish
 * with the state change event. The frame update ages the press and can cancel it after a hold or
 * turn it into a run of clicks.
 */
#include "touch_input/button.h"

#include "engine/core/time.h"

namespace RorOdoriz {

void Button::Down() {
  pressFrame_ = engine::Time::frameCount();
  pressedTime = 0;
  pressed = true;
  hold.holdDuration = 0;
  // A repeat sets `repeating` before it calls `Down`, which picks the short period here. With the
  // default times the first repeat comes after about 0.25 s and the following ones about 0.05 s
  // apart.
  repeat.pressedTimeRemainingBeforeNextRepeat =
      repeat.repeating ? repeat.repeatButtonPeriod : repeat.firstRepeatButtonDelay;
  onDown.Raise();
  if (IsToggle()) onToggle.Raise(true);
}

void Button::Up() {
  pressed = false;
  hold.held = false;
  hold.holdDuration = 0;
  onUp.Raise();
  if (IsToggle()) onToggle.Raise(false);
}

void Button::_Press() {
  Down();
  NotifyStateChange(false);
}

void Button::_Release() {
  // Raised before `Up`, so click listeners still see `pressed` as true.
  if (!IsToggle()) onClick.Raise();
  Up();
  NotifyStateChange(false);
}

void Button::_Cancel() {
  Up();
  NotifyStateChange(true);
}

void Button::Press() {
  if (!pressed) {
    _Press();
  } else if (IsToggle()) {
    _Release();
  }
}

void Button::Release() {
  // Letting go leaves a toggle button down; its next `Press` brings it up.
  if (!IsToggle() && pressed) _Release();
}

void Button::Cancel() {
  if (pressed) _Cancel();
}

void Button::Toggle() { Toggle(!pressed); }

void Button::Toggle(bool a_bPressed) {
  if (a_bPressed) {
    _Press();
  } else {
    _Release();
  }
}

void Button::Click() {
  if (!IsToggle()) onClick.Raise();
}

void Button::Hold() {
  if (cancel.onHold) _Cancel();
  onHold.Raise();
}

void Button::UpdatePressed(float a_fDeltaTime) {
  if (!pressed) return;
  pressedTime += a_fDeltaTime;
  hold.holdDuration += a_fDeltaTime;
  if (!hold.held && hold.holdDuration >= hold.holdDelay) {
    // Set before the call, because a cancel inside `Hold` clears it again through `Up`.
    hold.held = true;
    Hold();
  }
  repeat.repeating = false;
  // A hold that cancelled the press leaves nothing to repeat.
  if (repeat.repeatButton && pressed) {
    repeat.pressedTimeRemainingBeforeNextRepeat -= a_fDeltaTime;
    if (repeat.pressedTimeRemainingBeforeNextRepeat <= 0) {
      repeat.repeating = true;
      _Release();
      // The down of a repeat restarts the countdown at the period.
      Down();
      NotifyStateChange(false);
    }
  }
}

void Button::Update() {
  // The frame that pressed the button is not part of the press.
  if (pressed && pressFrame_ == engine::Time::frameCount()) return;
  UpdatePressed(engine::Time::deltaTime());
}

void Button::OnEnable() { onEnable.Raise(); }

void Button::OnDisable() {
  if (cancel.onDisable) Cancel();
}

}  // namespace RorOdoriz
