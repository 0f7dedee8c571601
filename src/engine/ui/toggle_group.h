#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {

class Toggle;

/// Radio behaviour for toggles: at most one is on, and unless
/// `allowSwitchOff` exactly one (the one on cannot be clicked off).
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  /// The first toggle that is on, or null.
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);

  // Toggles keep their group informed.
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  /// Whether `toggle` may turn off now.
  bool CanSwitchOff(const Toggle* toggle) const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
