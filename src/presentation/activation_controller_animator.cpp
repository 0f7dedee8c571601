#include "presentation/activation_controller_animator.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "presentation/activation_controller_animator_deactivate_animation_end.h"

namespace Stepdash {

bool ActivationController_Animator::AnimatorPlays() const {
  const engine::Animator* a = animator.Get();
  return a && a->isActiveAndEnabled();
}

void ActivationController_Animator::ApplyObjectState() {
  if (engine::Animator* a = animator.Get()) {
    if (active && enableAnimatorOnActivation) a->SetEnabled(true);
    if (!active && disableAnimatorOnDeactivation) a->SetEnabled(false);
  }
  if (controlObjectActivation) gameObject()->SetActive(active);
}

void ActivationController_Animator::OnActiveChange() {
  engine::Animator* a = animator.Get();
  if (active) {
    hideAnimating_ = false;
    ApplyObjectState();
    if (useActiveTrigger && AnimatorPlays()) {
      a->ResetTrigger(deactiveTriggerName);
      a->SetTrigger(activeTriggerName);
    }
    return;
  }
  if (firstActive) {
    hideAnimating_ = false;
    ApplyObjectState();
    return;
  }
  // Only an animator that plays, with a hide state that reports its end,
  // can finish this hide later; otherwise it finishes now.
  hideAnimating_ =
      AnimatorPlays() && a->isInitialized() &&
      a->GetBehaviour<ActivationController_Animator_DeactivateAnimationEnd>() != nullptr;
  if (!hideAnimating_) {
    // A first state has no hide to report: the object is already off.
    if (!applyingFirstState_) NotifyRuntimeDeactivationEnd();
    return;
  }
  a->ResetTrigger(activeTriggerName);
  a->SetTrigger(deactiveTriggerName);
}

void ActivationController_Animator::OnSetFirstActiveState() {
  applyingFirstState_ = true;
  ApplyObjectState();
  OnActiveChange();
  applyingFirstState_ = false;
}

void ActivationController_Animator::OnEnable() { OnActiveChange(); }

void ActivationController_Animator::OnDeactivationEnd() {
  hideAnimating_ = false;
  ApplyObjectState();
}

}  // namespace Stepdash
