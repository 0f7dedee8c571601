/*
 * Switches off the animator it is handed on entering the state; the other two arguments are
 * unused.
 */
#include "presentation/deactivate_animator_on_state_enter.h"

#include "engine/animation/animator.h"

namespace Stepdash {

void DeactivateAnimatorOnStateEnter::OnStateEnter(engine::Animator& animator,
                                                  const engine::AnimatorStateInfo&, int) {
  animator.SetEnabled(false);
}

}  // namespace Stepdash
