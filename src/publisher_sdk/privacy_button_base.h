#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace BriskInternal {

/// A button of the privacy pop-up: each click of the button control on the
/// same object calls `OnClick`.
class PrivacyButtonBase : public engine::Behaviour {
 public:
  /// The button control on the same object (found when created).
  engine::Ref<engine::ui::Button> button;

  virtual void OnClick() = 0;

  void Awake() override;

 private:
  engine::Subscription clicked_;
};

}  // namespace BriskInternal
