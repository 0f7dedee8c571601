#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class Character;
class CharacterModel;

/// Keeps the figure frozen (every body kinematic) from the racer's creation
/// until its first movement, and again after each new figure setup; on the
/// first movement the whole figure, the driven root body included, starts
/// to simulate.
class Character_ActiveRagdollOnMovementStart : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Character> character;

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;

 private:
  void SetFigureKinematic(bool kinematic);

  engine::Subscription movementStart_;
  engine::Subscription modelSetup_;
};

}  // namespace Stepdash
