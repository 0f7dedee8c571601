#pragma once

#include "engine/animation/state_machine_behaviour.h"

namespace Stepdash {

/// Placed on a resting state: disables the animator when the state is
/// entered, so an idle interface part costs no animation work.
class DeactivateAnimatorOnStateEnter : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
};

}  // namespace Stepdash
