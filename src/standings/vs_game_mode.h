#pragma once

#include "engine/core/event.h"
#include "game_flow/game_behaviour_singleton_template.h"

namespace Stepdash {

class Player;

/// The human racer against computer opponents. On every load it lines up
/// `startPlayerCount` racers: the human on step 0 in the middle, then the
/// opponents one every `startSpaceBetweenPlayersInStairsStep` steps further
/// down, alternately a quarter of the step's width to the left and right,
/// so the human starts last and must overtake.
class VSGameMode : public GameFramework::GameBehaviourSingletonTemplate<VSGameMode> {
 public:
  /// Steps between two consecutive racers of the grid.
  int startSpaceBetweenPlayersInStairsStep = 0;
  /// Racers spawned, the human included (the level progression overwrites it).
  int startPlayerCount = 10;

  /// The whole grid, human first.
  void SpawnPlayers();
  /// One racer on the step of that index, shifted a quarter of the step's
  /// width to the left or right unless on step 0; a human becomes the main player.
  Player* SpawnPlayer(bool human, int startStepIndex, bool left);
  /// The continue: a fresh human racer on the step the main player's
  /// character last walked on (step 0 when it walked on none), the old racer
  /// removed, the new one made the main player. A mode that is not active
  /// and enabled spawns nothing. Answers the new racer.
  Player* OnContinue();

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnLoadGame() override { SpawnPlayers(); }

 private:
  engine::Subscription continue_;
};

}  // namespace Stepdash
