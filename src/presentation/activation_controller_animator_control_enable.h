#pragma once

#include <string>

#include "engine/core/object.h"
#include "presentation/activation_controller_base.h"

namespace engine {
class Animator;
}

namespace Stepdash {

/// Runs its animator exactly while active (a looping decoration that
/// pauses when hidden). With `resetOnDisable`, a hide first puts the
/// animator back to `resetState` at its start and applies that pose at once.
/// It never reports the end of a hide: nothing waits for it.
class ActivationController_Animator_ControlEnable : public ActivationControllerBase {
 public:
  engine::Ref<engine::Animator> animator;
  bool resetOnDisable = false;
  /// The state played from time 0 on a hide when `resetOnDisable`.
  std::string resetState;

 protected:
  void OnSetFirstActiveState() override { Apply(); }
  void OnActiveChange() override { Apply(); }

 private:
  void Apply();
};

}  // namespace Stepdash
