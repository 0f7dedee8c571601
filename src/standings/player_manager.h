#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game_flow/game_behaviour_singleton_template.h"

namespace engine {
class Transform;
}

namespace Stepdash {

class Player;

/// Clones racers from the human and opponent templates and remembers the
/// main player: the racer the person holding the phone controls.
class PlayerManager : public GameFramework::GameBehaviourSingletonTemplate<PlayerManager> {
 public:
  /// Raised each time the main player is set, with the new one.
  static inline engine::StaticEvent<Player*> onSetMainPlayer;

  /// Template of a human racer (a Player on its root).
  engine::Template humanPlayerModel;
  /// Template of an opponent racer.
  engine::Template iaPlayerModel;
  /// Where spawned racers go when no parent is given (the scene root when none).
  engine::Ref<engine::Transform> humanPlayerModelParent;
  engine::Ref<engine::Transform> iaPlayerModelParent;
  engine::Ref<Player> mainPlayer;

  Player* MainPlayer() const;
  /// Stores it, then raises `onSetMainPlayer`.
  void SetMainPlayer(Player* player);
  /// Reference identity; a destroyed racer, or null, is never the main player.
  bool IsMainPlayer(const Player* player) const;

  /// A human or an opponent racer at this world pose; null (with a warning)
  /// when the template makes no Player.
  Player* SpawnNewPlayer(const engine::Vector3& position, const engine::Quaternion& rotation,
                         bool human);
  Player* SpawnNewHumanPlayer(const engine::Vector3& position, const engine::Quaternion& rotation);
  Player* SpawnNewHumanPlayer(const engine::Vector3& position, const engine::Quaternion& rotation,
                              engine::Transform* parent);
  Player* SpawnNewIAPlayer(const engine::Vector3& position, const engine::Quaternion& rotation);
  Player* SpawnNewIAPlayer(const engine::Vector3& position, const engine::Quaternion& rotation,
                           engine::Transform* parent);

 private:
  Player* Spawn(const engine::Template& model, const engine::Vector3& position,
                const engine::Quaternion& rotation, engine::Transform* parent);
};

}  // namespace Stepdash
