/*
 * Passes the master's selected index to the slave, and does nothing when either activator is
 * missing.
 */
#include "presentation/activation_controller_activator_link.h"

#include "presentation/activator.h"

namespace Stepdash {

void ActivationController_Activator_Link::Link() {
  Activator* from = activator_master.Get();
  Activator* to = activator_slave.Get();
  if (from && to) to->SetSelectedIndex(from->SelectedIndex());
}

}  // namespace Stepdash
