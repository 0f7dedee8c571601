#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace Stepdash {

/// A button of the game's screens (the options panel's "manage privacy")
/// that opens the privacy settings through the `PrivacyManager`.
class ShowPrivacySettingsButton : public engine::Behaviour {
 public:
  /// The button it is bound to; the one on the same object when unset.
  engine::Ref<engine::ui::Button> button;

  virtual void OnClick();

  void Awake() override;

 private:
  engine::Subscription clicked_;
};

}  // namespace Stepdash
