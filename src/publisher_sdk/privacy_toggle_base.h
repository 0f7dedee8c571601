#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/toggle.h"

namespace BriskInternal {

/// A consent's toggle on the data-settings screen. Each time it is shown it
/// shows the stored consent; what the player sets is read when they confirm.
class PrivacyToggleBase : public engine::Behaviour {
 public:
  /// The toggle control on the same object (found when created).
  engine::Ref<engine::ui::Toggle> toggle;

  /// The state the control takes each time it is shown.
  virtual bool MustCheckOnEnable() const = 0;
  /// Each change the player makes.
  virtual void OnToggle(bool isOn) { (void)isOn; }
  /// The control's current state (off without a control).
  bool IsOn() const;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Subscription changed_;
};

}  // namespace BriskInternal
