#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game_flow/button_base.h"

namespace Stepdash {
class Activator;
}

namespace GameFramework {

/// The options panel: its activator shows group 1 while open, group 0
/// while closed. It closes whenever it is enabled, and when it is switched
/// off while open, so it is never found open behind a screen change.
class OptionsMenu : public engine::Behaviour {
 public:
  engine::Ref<Stepdash::Activator> activator;
  bool open = false;

  bool IsOpen() const { return open; }
  void ToggleOpen() { SetOpen(!open); }
  void Open() {
    if (!open) SetOpen(true);
  }
  void Close() {
    if (open) SetOpen(false);
  }
  /// Applies only a real change.
  void Open(bool value) {
    if (value != open) SetOpen(value);
  }
  /// Stores the state and selects its group.
  void SetOpen(bool value);

  void OnEnable() override;
  void OnDisable() override;
};

/// The gear: a click turns the panel to the other state.
class OpenOptionsMenu : public ButtonBase {
 public:
  engine::Ref<OptionsMenu> optionsMenu;

 protected:
  void OnClick() override;
};

/// Restarts the play on a click, whatever the phase (it does not wait for
/// `CanRestart`, which only guards taps on the game screen).
class RestartButton : public ButtonBase {
 protected:
  void OnClick() override;
};

}  // namespace GameFramework
