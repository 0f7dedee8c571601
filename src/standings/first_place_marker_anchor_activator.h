#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class Activator;
class Player;

/// Switches a racer's crown anchor: off at each load, and from the start
/// tap on exactly while the racer holds rank 1 (its activator's index 1).
class FirstPlaceMarkerAnchorActivator : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Activator> activator;
  engine::Ref<Player> player;

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override;
  void OnGameStart() override;

 private:
  void Apply();

  engine::Subscription rankChange_;
};

}  // namespace Stepdash
