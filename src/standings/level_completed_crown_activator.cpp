/*
 * Selects the crown's index from one check of whether the main player is first. Enabling and level
 * completion both run it, so an object enabled before the result is known is brought up to date by
 * the completion.
 */
#include "standings/level_completed_crown_activator.h"

#include "presentation/activator.h"
#include "standings/win_crown_if_first_on_level_completed.h"

namespace Stepdash {

void LevelCompletedCrownActivator::OnEnable() {
  GameBehaviour::OnEnable();
  Apply();
}

void LevelCompletedCrownActivator::OnLevelCompleted() { Apply(); }

void LevelCompletedCrownActivator::Apply() {
  if (Activator* a = activator.Get())
    a->SetSelectedIndex(WinCrownIfFirstOnLevelCompleted::MainPlayerIsFirst() ? 1 : 0);
}

}  // namespace Stepdash
