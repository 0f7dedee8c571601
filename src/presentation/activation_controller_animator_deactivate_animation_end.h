#pragma once

#include "engine/animation/state_machine_behaviour.h"

namespace Stepdash {

/// Placed on the state an animator enters once its hide animation is over:
/// tells the `ActivationController_Animator` of the animator's object that
/// the hide has ended (which switches the object off).
class ActivationController_Animator_DeactivateAnimationEnd : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
};

}  // namespace Stepdash
