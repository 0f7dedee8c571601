#include "presentation/activation_controller_animator_slave.h"

#include "engine/core/game_object.h"

namespace Stepdash {

void ActivationController_Animator_Slave::OnAwake() {
  ActivationControllerBase* m = master.Get();
  if (!m) return;
  subscribedMaster_ = m;
  masterToken_ = m->onActivationEnd.Subscribe([this](ActivationControllerBase*) { OnMasterActivationEnd(); });
}

void ActivationController_Animator_Slave::OnDestroy() {
  if (ActivationControllerBase* m = subscribedMaster_.Get()) m->onActivationEnd.Unsubscribe(masterToken_);
  subscribedMaster_.Reset();
}

void ActivationController_Animator_Slave::Apply() {
  if (active) {
    gameObject()->SetActive(true);
    return;
  }
  const ActivationControllerBase* m = master.Get();
  if (!(m && m->ActivationInProgress())) gameObject()->SetActive(false);
}

void ActivationController_Animator_Slave::OnMasterActivationEnd() { gameObject()->SetActive(active); }

}  // namespace Stepdash
