/*
 * Mirrors the controller's `active` onto its own object, but holds back a switch-off while the
 * master still has a show in progress; the master's end event then settles it.
 */
#include "presentation/activation_controller_animator_slave.h"

#include "engine/core/game_object.h"

namespace Stepdash {

void ActivationController_Animator_Slave::OnAwake() {
  ActivationControllerBase* m = master.Get();
  if (!m) return;
  masterActivationEnd_ = engine::Subscription(
      m->onActivationEnd, [this](ActivationControllerBase*) { OnMasterActivationEnd(); });
}

void ActivationController_Animator_Slave::OnDestroy() { masterActivationEnd_.Reset(); }

void ActivationController_Animator_Slave::Apply() {
  if (active) {
    gameObject()->SetActive(true);
    return;
  }
  const ActivationControllerBase* m = master.Get();
  if (!(m && m->ActivationInProgress())) gameObject()->SetActive(false);
}

void ActivationController_Animator_Slave::OnMasterActivationEnd() {
  // `active` is read now, so a change made during the wait counts.
  gameObject()->SetActive(active);
}

}  // namespace Stepdash
