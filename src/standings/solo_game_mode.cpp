/*
 * Spawns one human racer at each load and a fresh one at each continue. Both paths go through
 * PlayerManager and then make the new racer the main player.
 */
#include "standings/solo_game_mode.h"

#include "course/stairs.h"
#include "engine/core/log.h"
#include "game_flow/continue_manager.h"
#include "standings/continue_spawn.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void SoloGameMode::OnAwake() {
  GameBehaviourSingletonTemplate::OnAwake();
  // Only the singleton holder subscribes; a second instance listening too would spawn a second
  // racer at each continue.
  if (!IsSingletonHolder()) return;
  continue_ = engine::Subscription(GameFramework::SimpleGame::ContinueManager::onContinue,
                                   [this] { OnContinue(); });
}

void SoloGameMode::OnAwakeEnd() {
  continue_.Reset();
  GameBehaviourSingletonTemplate::OnAwakeEnd();
}

void SoloGameMode::SpawnPlayers() { SpawnPlayer(startStepIndex); }

Player* SoloGameMode::SpawnPlayer(int stepIndex) {
  PlayerManager* manager = PlayerManager::Instance();
  const Stairs* stairs = Stairs::Instance();
  if (!manager || !stairs) {
    engine::Log::Warning("SoloGameMode : SpawnPlayer : no PlayerManager or Stairs");
    return nullptr;
  }
  const StepDescription step = stairs->GetStep(stepIndex);
  Player* player = manager->SpawnNewHumanPlayer(step.topFrontCenter, step.rotation);
  // A failed spawn leaves the earlier main player in place.
  if (player) manager->SetMainPlayer(player);
  return player;
}

Player* SoloGameMode::OnContinue() {
  // The subscription lasts until OnAwakeEnd, so the event can still arrive while this mode is
  // switched off.
  if (!isActiveAndEnabled()) return nullptr;
  PlayerManager* manager = PlayerManager::Instance();
  if (!manager) {
    engine::Log::Warning("SoloGameMode : OnContinue : no PlayerManager");
    return nullptr;
  }
  // Must come before SetMainPlayer below: the pose is worked out from the racer being replaced.
  const ContinuePose pose = ComputeContinuePose(manager->MainPlayer(), startStepIndex);
  Player* fresh = manager->SpawnNewHumanPlayer(pose.position, pose.rotation);
  if (fresh) manager->SetMainPlayer(fresh);
  return fresh;
}

}  // namespace Stepdash
