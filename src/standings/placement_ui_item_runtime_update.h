#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class PlacementUIItem;

/// Animates one standings row: the main player's row re-targets the current
/// main player and scrolls the list to itself every frame; after all
/// updates every row slides toward its racer's rank (a critically damped
/// spring), is drawn above the rows ranked behind it, and tells its racer's
/// `Placement` each time it has settled on a whole rank again.
class PlacementUIItem_RuntimeUpdate : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kPlacementUIList;

  engine::Ref<PlacementUIItem> placementUIItem;
  float smoothTime = 0.2f;
  /// The spring's state.
  float smoothVelocity = 0;
  /// The last settled rank; -1 until the first frame.
  float securePosition = -1;
  float leaveSecurePositionTreshold = 0.25f;
  float reachSecurePositionTreshold = 0.75f;
  bool leavedSecurePosition = false;

  void Update() override;
  void LateUpdate() override;
};

}  // namespace Stepdash
