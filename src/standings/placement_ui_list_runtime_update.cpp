/*
 * On game start, copies the ranking's total into the standings list and has the list update;
 * without a list or a ranking it warns and changes nothing.
 */
#include "standings/placement_ui_list_runtime_update.h"

#include "engine/core/log.h"
#include "standings/placement_manager.h"
#include "standings/placement_ui_list.h"

namespace Stepdash {

void PlacementUIList_RuntimeUpdate::OnGameStart() {
  PlacementUIList* list = placementUIList.Get();
  if (!list) {
    engine::Log::Warning("PlacementUIList_RuntimeUpdate : OnGameStart : no list to size");
    return;
  }
  const PlacementManager* ranking = PlacementManager::Instance();
  if (!ranking) {
    engine::Log::Warning(
        "PlacementUIList_RuntimeUpdate : OnGameStart : no PlacementManager, the list keeps its "
        "rows");
    return;
  }
  // Set before the update, since UpdateList takes no count of its own.
  list->itemCount = ranking->TotalPlacementCount();
  list->UpdateList();
}

}  // namespace Stepdash
