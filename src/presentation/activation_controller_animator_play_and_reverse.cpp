/*
 * Drives one animator state in both directions through its start time and a signed speed
 * parameter. OnActiveChange starts a play, and LateUpdate watches the effective time and reports
 * when an end is reached. reversePlaying_ marks a hide still under way, and while it is set
 * HideReportsItsEnd answers true. The object and animator stay on during such a hide, and
 * OnDeactivationEnd then applies the inactive state to them.
 */
#include "presentation/activation_controller_animator_play_and_reverse.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace Stepdash {

bool ActivationController_Animator_PlayAndReverse::AnimatorReady() const {
  const engine::Animator* a = animator.Get();
  return a && a->isInitialized() && a->gameObject()->activeInHierarchy();
}

float ActivationController_Animator_PlayAndReverse::RawNormalizedTime() const {
  if (!AnimatorReady()) return 0;
  return std::clamp(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

float ActivationController_Animator_PlayAndReverse::EffectiveNormalizedTime() const {
  const float raw = RawNormalizedTime();
  return reverse ? 1 - raw : raw;
}

void ActivationController_Animator_PlayAndReverse::ApplyObjectState() {
  if (engine::Animator* a = animator.Get()) a->SetEnabled(active);
  if (controlObjectActivation) gameObject()->SetActive(active);
}

bool ActivationController_Animator_PlayAndReverse::Play(float direction) {
  if (!AnimatorReady()) return false;
  float d = reverse ? -direction : direction;
  // With reverse set, a show has d = -1 and its first play starts at 1. Later plays go on from the
  // current time: without reverse, a hide at 0.4 starts at 0.4 and runs back to 0.
  const float start = firstPlay ? (d >= 0 ? 0.0f : 1.0f) : RawNormalizedTime();
  firstPlay = false;
  animator->Play(stateName, 0, start);
  animator->SetFloat(speedParameterName, d * speed);
  return true;
}

void ActivationController_Animator_PlayAndReverse::OnActiveChange() {
  if (!active) {
    // A hide that cannot play backward finishes at once rather than leave
    // the object on for good.
    reversePlaying_ = Play(-1);
    if (!reversePlaying_ && !firstActive) NotifyRuntimeDeactivationEnd();
    if (!reversePlaying_ && firstActive) ApplyObjectState();
    return;
  }
  reversePlaying_ = false;
  // The object goes on before Play, which refuses one that is inactive in the hierarchy.
  ApplyObjectState();
  Play(1);
}

void ActivationController_Animator_PlayAndReverse::OnSetFirstActiveState() {
  reversePlaying_ = false;
  ApplyObjectState();
  // Held at the end that matches the state, without animation.
  if (AnimatorReady()) {
    // With reverse set, the shown end is 0 and the hidden end is 1.
    const float shown = reverse ? 0.0f : 1.0f;
    animator->Play(stateName, 0, active ? shown : 1 - shown);
    animator->SetFloat(speedParameterName, 0);
    animator->EvaluateNow();
    firstPlay = false;
  }
}

void ActivationController_Animator_PlayAndReverse::OnEnable() {
  if (firstEnable || !useEnableTimeOnlyForFirstEnable) {
    if (engine::Animator* a = animator.Get()) {
      a->Play("", 0, enableTime);
      a->SetFloat(speedParameterName, 0);
      a->EvaluateNow();
    }
  }
  firstEnable = false;
  firstPlay = true;
  ApplyObjectState();
}

void ActivationController_Animator_PlayAndReverse::LateUpdate() {
  const float t = EffectiveNormalizedTime();
  if (!active && reversePlaying_ && t <= 0) {
    // Cleared before the report, so the next frame does not report the same hide again.
    reversePlaying_ = false;
    NotifyRuntimeDeactivationEnd();
  }
  if (activationInProgress && t >= 1) NotifyRuntimeActivationEnd();
}

void ActivationController_Animator_PlayAndReverse::OnDeactivationEnd() {
  reversePlaying_ = false;
  ApplyObjectState();
}

}  // namespace Stepdash
