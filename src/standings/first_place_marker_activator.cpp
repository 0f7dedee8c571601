/*
 * Polls the manager on each update and selects index 1 or 0, calling the activator only on a
 * difference; a missing manager counts as no leader.
 */
#include "standings/first_place_marker_activator.h"

#include "presentation/activator.h"
#include "standings/first_player_marker_manager.h"

namespace Stepdash {

void FirstPlaceMarker_Activator::Update() {
  Activator* a = activator.Get();
  if (!a) return;
  const FirstPlayerMarkerManager* manager = FirstPlayerMarkerManager::Instance();
  const int index = manager && manager->CurrentAnchor() ? 1 : 0;
  if (a->selectedIndex != index) a->SetSelectedIndex(index);
}

}  // namespace Stepdash
