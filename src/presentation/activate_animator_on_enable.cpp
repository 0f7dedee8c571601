/*
 * Looks for an animator on its own object when none is set, then switches it on.
 */
#include "presentation/activate_animator_on_enable.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace Stepdash {

void ActivateAnimatorOnEnable::OnEnable() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

}  // namespace Stepdash
