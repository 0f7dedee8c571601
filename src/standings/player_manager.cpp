/*
 * Spawns racers from two templates and holds the reference to the main player. The public spawn
 * calls funnel into one private Spawn: the human flag picks the kind, the short overloads add that
 * kind's default parent, and the long ones add its template. Spawning does not touch the main
 * player, so a caller that wants the new racer in that role must call SetMainPlayer afterwards.
 */
#include "standings/player_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "standings/player.h"

namespace Stepdash {

Player* PlayerManager::MainPlayer() const { return mainPlayer.Get(); }

void PlayerManager::SetMainPlayer(Player* player) {
  // Stored before the event is raised, so a listener that asks MainPlayer() already gets the new
  // racer.
  mainPlayer = player;
  onSetMainPlayer.Raise(player);
}

bool PlayerManager::IsMainPlayer(const Player* player) const {
  const Player* current = mainPlayer.Get();
  // The test on current keeps a null argument from matching when no main player is set.
  return current && current == player;
}

Player* PlayerManager::SpawnNewPlayer(const engine::Vector3& position,
                                      const engine::Quaternion& rotation, bool human) {
  return human ? SpawnNewHumanPlayer(position, rotation) : SpawnNewIAPlayer(position, rotation);
}

Player* PlayerManager::SpawnNewHumanPlayer(const engine::Vector3& position,
                                           const engine::Quaternion& rotation) {
  return SpawnNewHumanPlayer(position, rotation, humanPlayerModelParent.Get());
}

Player* PlayerManager::SpawnNewHumanPlayer(const engine::Vector3& position,
                                           const engine::Quaternion& rotation,
                                           engine::Transform* parent) {
  return Spawn(humanPlayerModel, position, rotation, parent);
}

Player* PlayerManager::SpawnNewIAPlayer(const engine::Vector3& position,
                                        const engine::Quaternion& rotation) {
  return SpawnNewIAPlayer(position, rotation, iaPlayerModelParent.Get());
}

Player* PlayerManager::SpawnNewIAPlayer(const engine::Vector3& position,
                                        const engine::Quaternion& rotation,
                                        engine::Transform* parent) {
  return Spawn(iaPlayerModel, position, rotation, parent);
}

Player* PlayerManager::Spawn(const engine::Template& model, const engine::Vector3& position,
                             const engine::Quaternion& rotation, engine::Transform* parent) {
  if (!model) {
    engine::Log::Warning("PlayerManager : SpawnNewPlayer : no racer template");
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(model, parent, position, rotation);
  if (!object) return nullptr;
  // Makes the clone active whatever state its template was kept in.
  object->SetActive(true);
  Player* player = object->GetComponent<Player>();
  if (!player) {
    engine::Log::Warning("PlayerManager : SpawnNewPlayer : template '" + model.name +
                         "' makes no Player");
    // The caller gets only null and so has no handle on this clone; it has to be destroyed here.
    engine::Destroy(object);
  }
  return player;
}

}  // namespace Stepdash
