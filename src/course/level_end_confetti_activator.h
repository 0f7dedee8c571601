#pragma once

#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {
class Activator;
}

namespace Kestrel {

/// Switches the finish confetti: off (activator index 0) from the scene's
/// creation, on (index 1) when the level is completed. The reload of the
/// next play switches it off again.
class LevelEndConfettiActivator : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Stepdash::Activator> activator;

 protected:
  void OnAwake() override;
  void OnLevelCompleted() override;
};

}  // namespace Kestrel
