/*
 * Sets an activator to index 0 at each load and 1 at game start.
 */
#include "standings/username_activator.h"

#include "presentation/activator.h"

namespace Stepdash {

void UsernameActivator::OnLoadGame() {
  if (Activator* a = activator.Get()) a->SetSelectedIndex(0);
}

void UsernameActivator::OnGameStart() {
  if (Activator* a = activator.Get()) a->SetSelectedIndex(1);
}

}  // namespace Stepdash
