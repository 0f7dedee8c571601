#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace RorOdoriz {

/// A logical button: pressed or not, and the events of its life. It knows
/// nothing of touches; a `TouchButtonController` (or any code) drives it
/// through `Press`, `Release` and `Cancel`.
///
/// A tap on a click button raises `onDown`, `onStateChange(false)`; then at
/// the release `onClick`, `onUp`, `onStateChange(false)`. A cancelled press
/// raises `onUp`, `onStateChange(true)` and no click.
class Button : public engine::Behaviour {
 public:
  enum class EButtonType : int32_t { ClickButton = 0, ToggleButton = 1 };

  struct HoldParameters {
    /// Seconds pressed before `onHold`.
    float holdDelay = 0.5f;
    /// Seconds pressed since the last down.
    float holdDuration = 0;
    /// `onHold` has fired for this press.
    bool held = false;
  };

  struct RepeatParameters {
    /// A held button clicks again and again.
    bool repeatButton = false;
    float firstRepeatButtonDelay = 0.25f;
    float repeatButtonPeriod = 0.05f;
    float pressedTimeRemainingBeforeNextRepeat = 0;
    /// The last down came from a repeat.
    bool repeating = false;
  };

  struct CancelParameters {
    /// A hold cancels the press.
    bool onHold = false;
    /// Disabling the button cancels the press.
    bool onDisable = false;
  };

  /// After every press, release and cancel; the flag is true for a cancel.
  engine::Event<Button*, bool> onStateChange;
  engine::Event<> onEnable;
  /// Toggle buttons: true going down, false going up.
  engine::Event<bool> onToggle;
  engine::Event<> onDown;
  /// Release or cancel.
  engine::Event<> onUp;
  /// Click buttons: a successful release.
  engine::Event<> onClick;
  /// Held `hold.holdDelay` seconds.
  engine::Event<> onHold;
  EButtonType buttonType = EButtonType::ClickButton;
  HoldParameters hold;
  RepeatParameters repeat;
  CancelParameters cancel;
  bool pressed = false;
  /// Seconds since the last down.
  float pressedTime = 0;

  bool Pressed() const { return pressed; }
  float PressedTime() const { return pressedTime; }

  /// Click button: goes down unless already down. Toggle button: flips.
  void Press();
  /// Click button only: a pressed button clicks and goes up.
  void Release();
  /// A pressed button goes up without a click.
  void Cancel();
  /// Toggle(!pressed).
  void Toggle();
  /// True goes down, false releases.
  void Toggle(bool a_bPressed);
  /// Raises `onClick` unless this is a toggle button.
  void Click();
  void NotifyDown() { onDown.Raise(); }
  void NotifyUp() { onUp.Raise(); }
  void NotifyClick() { onClick.Raise(); }
  void NotifyHold() { onHold.Raise(); }
  void NotifyStateChange(bool a_bCanceled) { onStateChange.Raise(this, a_bCanceled); }

  /// The hold and repeat clock of one frame of `a_fDeltaTime` seconds. The
  /// frame update runs it with the frame time from the frame after the
  /// press on, so a press made earlier in a frame is not aged by that frame.
  void UpdatePressed(float a_fDeltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Down();
  void Up();
  void _Press();
  void _Release();
  void _Cancel();
  void Hold();
  bool IsToggle() const { return buttonType == EButtonType::ToggleButton; }

  int64_t pressFrame_ = -1;
};

}  // namespace RorOdoriz
