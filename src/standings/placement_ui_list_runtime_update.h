#pragma once

#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class PlacementUIList;

/// Builds the standings rows when the race starts: one per ranked racer.
class PlacementUIList_RuntimeUpdate : public GameFramework::GameBehaviour {
 public:
  engine::Ref<PlacementUIList> placementUIList;

 protected:
  void OnGameStart() override;
};

}  // namespace Stepdash
