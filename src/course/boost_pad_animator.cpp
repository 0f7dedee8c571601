/*
 * Restarts the pad's flash on request; with no animation player set, it logs a warning and leaves
 * everything as it was.
 */
#include "course/boost_pad_animator.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"

namespace Stepdash {

void BoostPad_Animator::OnBoostPadUsedForBoost() {
  engine::Animator* animator = animatorComponent.Get();
  if (!animator) {
    engine::Log::Warning("BoostPad_Animator : OnBoostPadUsedForBoost : no animator set");
    return;
  }
  animator->SetEnabled(true);
  animator->Play(triggerBoostAnimationStateName, 0, 0);
}

}  // namespace Stepdash
