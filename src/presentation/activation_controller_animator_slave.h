#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "presentation/activation_controller_base.h"

namespace Stepdash {

/// Follows a master controller with its own object: on at once with a show,
/// off with a hide, except that while the master is still animating its
/// show the object waits for the master's show to end and then takes this
/// controller's state.
class ActivationController_Animator_Slave : public ActivationControllerBase {
 public:
  engine::Ref<ActivationControllerBase> master;

  void OnDestroy() override;

 protected:
  void OnAwake() override;
  void OnSetFirstActiveState() override { Apply(); }
  void OnActiveChange() override { Apply(); }

 private:
  void Apply();
  void OnMasterActivationEnd();

  // The master may go before this controller.
  engine::Subscription masterActivationEnd_;
};

}  // namespace Stepdash
