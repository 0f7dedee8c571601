/*
 * Three separate aids for an animator: parameters with triggers that expire, an evaluation on
 * enabling, and a state that switches its animator off. The first remembers trigger names in
 * `SetTrigger` and resets them in its next `LateUpdate`, which may fall in the same frame.
 */
#include "presentation/animator_helpers.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace Stepdash {

void EnhancedAnimatorController::Awake() {
  // An animator assigned beforehand is kept; the lookup only fills an empty reference.
  if (!animator) animator = GetComponent<engine::Animator>();
}

void EnhancedAnimatorController::SetTrigger(const std::string& name, bool resetOnNextFrame) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetTrigger(name);
  if (resetOnNextFrame) triggerToResetNames.push_back(name);
}

void EnhancedAnimatorController::SetBool(const std::string& name, bool value) {
  if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void EnhancedAnimatorController::SetFloat(const std::string& name, float value) {
  if (engine::Animator* a = animator.Get()) a->SetFloat(name, value);
}

void EnhancedAnimatorController::LateUpdate() {
  if (triggerToResetNames.empty()) return;
  if (engine::Animator* a = animator.Get()) {
    for (const std::string& name : triggerToResetNames) a->ResetTrigger(name);
  }
  // Cleared even when the animator is gone, so old names cannot pile up.
  triggerToResetNames.clear();
}

void ForceAnimatorUpdateOnEnable::OnEnable() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) a->EvaluateNow();
}

void StateMachineBehaviour_DeactivateAnimator::OnStateEnter(engine::Animator& animator,
                                                            const engine::AnimatorStateInfo&, int) {
  // The evaluation below can enter this state again; that nested call must leave before it
  // disables the animator or evaluates once more.
  if (forceUpdate) return;
  if (forceUpdateBeforeDeactivation) {
    forceUpdate = true;
    animator.EvaluateNow();
    forceUpdate = false;
  }
  animator.SetEnabled(false);
}

}  // namespace Stepdash
