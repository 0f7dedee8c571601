#pragma once

#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class Activator;

/// Hides the racers' names on the title screen (index 0 at each load) and
/// shows them from the start tap on (index 1).
class UsernameActivator : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Activator> activator;

 protected:
  void OnLoadGame() override;
  void OnGameStart() override;
};

}  // namespace Stepdash
