#pragma once

#include "engine/core/object.h"
#include "presentation/activation_controller_base.h"

namespace Stepdash {

class Activator;

/// Copies one activator's selection onto another whenever this controller
/// changes state (first state included).
class ActivationController_Activator_Link : public ActivationControllerBase {
 public:
  engine::Ref<Activator> activator_master;
  engine::Ref<Activator> activator_slave;

 protected:
  void OnSetFirstActiveState() override { Link(); }
  void OnActiveChange() override { Link(); }

 private:
  void Link();
};

}  // namespace Stepdash
