#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Stepdash {
class Activator;
}

namespace GameFramework {

/// Shows the screen of the current phase: the activator's group index is
/// the `EGameState` value (0 cover, 1 play, 2 game over, 3 level
/// completed). The phase at creation is applied at once, without
/// animation; every later change of phase switches screens at run time,
/// with their animations.
class ActivatorController_GameState : public engine::Behaviour {
 public:
  engine::Ref<Stepdash::Activator> activator;

  /// The group index for the live `Game`'s phase (the cover without a `Game`).
  static int ScreenIndex();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameStateChange();

  engine::Subscription stateChangeSubscription_;
};

}  // namespace GameFramework
