#include "standings/placement_ui_item_runtime_update.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "standings/placement.h"
#include "standings/placement_ui_item.h"
#include "standings/placement_ui_list.h"

namespace Stepdash {

void PlacementUIItem_RuntimeUpdate::Update() {
  PlacementUIItem* item = placementUIItem.Get();
  if (!item || !item->isMainPlayerPlacement) return;
  // A continue spawns a new human racer: its row takes it over.
  item->ReconnectMainPlayerPlacement();
  if (PlacementUIList* list = item->placementUIList.Get()) list->focusPosition = item->position;
}

void PlacementUIItem_RuntimeUpdate::LateUpdate() {
  PlacementUIItem* item = placementUIItem.Get();
  Placement* followed = item ? item->GetPlacement() : nullptr;
  if (!followed) {
    if (item) item->UpdatePosition();
    return;
  }
  // Unranked racers (0) sit at the top until the first ranking.
  const float target = static_cast<float>(std::max(1, followed->Value()));

  // The leader's row is drawn last, over the rows it passes.
  engine::Transform* row = item->transform();
  if (engine::Transform* parent = row->parent()) {
    const int siblings = parent->childCount();
    row->SetSiblingIndex(
        std::clamp(siblings - static_cast<int>(target), 0, std::max(0, siblings - 1)));
  }

  item->position = engine::Mathf::SmoothDamp(item->position, target, smoothVelocity, smoothTime,
                                             engine::Time::deltaTime());

  // Halves go to the even neighbour, so a row resting on x.5 does not flip.
  const float nearest = std::nearbyint(item->position);
  if (securePosition <= -1) {
    securePosition = nearest;
  } else if (leavedSecurePosition) {
    if (std::abs(nearest - item->position) <= reachSecurePositionTreshold) {
      const float previous = securePosition;
      securePosition = nearest;
      leavedSecurePosition = false;
      followed->NotifyReachSecurePlacement(static_cast<int>(nearest), static_cast<int>(previous));
    }
  } else if (std::abs(securePosition - item->position) >= leaveSecurePositionTreshold) {
    leavedSecurePosition = true;
  }
  item->UpdatePosition();
}

}  // namespace Stepdash
