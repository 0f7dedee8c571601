/*
 * Turns the animator's entry into a state into an end-of-hide report to the controller on the
 * animator's object.
 */
#include "presentation/activation_controller_animator_deactivate_animation_end.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "presentation/activation_controller_animator.h"

namespace Stepdash {

void ActivationController_Animator_DeactivateAnimationEnd::OnStateEnter(
    engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  auto* controller = animator.GetComponent<ActivationController_Animator>();
  // With no controller there is nothing to notify, so the warning names the object and the hook
  // leaves.
  if (!controller) {
    engine::Log::Warning("ActivationController_Animator_DeactivateAnimationEnd : OnStateEnter : '" +
                         animator.gameObject()->name() + "' has no ActivationController_Animator");
    return;
  }
  controller->NotifyRuntimeDeactivationEnd();
}

}  // namespace Stepdash
