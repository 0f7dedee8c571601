/*
 * Switches an animator with the active state; on a hide, any reset pose is evaluated before the
 * animator goes off.
 */
#include "presentation/activation_controller_animator_control_enable.h"

#include "engine/animation/animator.h"

namespace Stepdash {

void ActivationController_Animator_ControlEnable::Apply() {
  engine::Animator* a = animator.Get();
  if (!a) return;
  if (!active && resetOnDisable) {
    a->Play(resetState, 0, 0);
    a->EvaluateNow();
  }
  a->SetEnabled(active);
}

}  // namespace Stepdash
