#pragma once

#include "engine/core/event.h"
#include "game_flow/game_behaviour_singleton_template.h"

namespace Stepdash {

class Player;

/// The human racer alone, starting on one step.
class SoloGameMode : public GameFramework::GameBehaviourSingletonTemplate<SoloGameMode> {
 public:
  /// The step on which the human racer starts.
  int startStepIndex = 0;

  /// The human racer on `startStepIndex`.
  void SpawnPlayers();
  /// A human racer at the top front centre of that step, with its rotation
  /// and no sideways shift, made the main player.
  Player* SpawnPlayer(int stepIndex);
  /// The continue: a fresh human racer on the step the main player's
  /// character last walked on (`startStepIndex` when it walked on none); the
  /// dead racer stays where it fell. A mode that is not active and enabled
  /// spawns nothing. Answers the new racer.
  Player* OnContinue();

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override { SpawnPlayers(); }

 private:
  engine::Subscription continue_;
};

}  // namespace Stepdash
