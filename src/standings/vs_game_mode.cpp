/*
 * Places the racers when a game loads and replaces the human racer on a continue. Loading runs
 * `SpawnPlayers`, which calls `SpawnPlayer` for each place of the grid, while the continue event
 * reaches `OnContinue` through a subscription held from `OnAwake` to `OnAwakeEnd`. Both paths
 * spawn through `PlayerManager` and then tell it which racer is the main player.
 */
#include "standings/vs_game_mode.h"

#include "course/stairs.h"
#include "engine/core/log.h"
#include "game_flow/continue_manager.h"
#include "standings/continue_spawn.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void VSGameMode::OnAwake() {
  GameBehaviourSingletonTemplate::OnAwake();
  // Only the holder subscribes, so a duplicate mode does not spawn a second racer on the same
  // continue.
  if (!IsSingletonHolder()) return;
  continue_ = engine::Subscription(GameFramework::SimpleGame::ContinueManager::onContinue,
                                   [this] { OnContinue(); });
}

void VSGameMode::OnAwakeEnd() {
  continue_.Reset();
  GameBehaviourSingletonTemplate::OnAwakeEnd();
}

void VSGameMode::SpawnPlayers() {
  for (int i = 0; i < startPlayerCount; ++i) {
    // With a spacing of 3, the human stands on step 0, racer 1 on step 3 to the left and racer 2
    // on step 6 to the right.
    SpawnPlayer(i == 0, i * startSpaceBetweenPlayersInStairsStep, i % 2 == 1);
  }
}

Player* VSGameMode::SpawnPlayer(bool human, int startStepIndex, bool left) {
  PlayerManager* manager = PlayerManager::Instance();
  const Stairs* stairs = Stairs::Instance();
  if (!manager || !stairs) {
    engine::Log::Warning("VSGameMode : SpawnPlayer : no PlayerManager or Stairs");
    return nullptr;
  }
  const StepDescription step = stairs->GetStep(startStepIndex);
  engine::Vector3 position = step.topFrontCenter;
  if (startStepIndex > 0) {
    const engine::Vector3 shift = step.right * (step.size.x * 0.25f);
    position = left ? position - shift : position + shift;
  }
  Player* player = manager->SpawnNewPlayer(position, step.rotation, human);
  if (player && human) manager->SetMainPlayer(player);
  return player;
}

Player* VSGameMode::OnContinue() {
  if (!isActiveAndEnabled()) return nullptr;
  PlayerManager* manager = PlayerManager::Instance();
  if (!manager) {
    engine::Log::Warning("VSGameMode : OnContinue : no PlayerManager");
    return nullptr;
  }
  Player* old = manager->MainPlayer();
  // Computed from the old racer, so it has to come before `SelfDestroy`.
  const ContinuePose pose = ComputeContinuePose(old, 0);
  Player* fresh = manager->SpawnNewHumanPlayer(pose.position, pose.rotation);
  if (old) old->SelfDestroy();
  if (fresh) manager->SetMainPlayer(fresh);
  return fresh;
}

}  // namespace Stepdash
