#pragma once

#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace engine {
class GameObject;
}

namespace Stepdash {

class Character;
class Username;
class Placement;
class ProfilePicture;

/// Ties together the parts of one racer: its character, its rank, its
/// floating name and picture. On the root of every racer.
class Player : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Character> character;
  engine::Ref<Username> username;
  engine::Ref<Placement> placement;
  engine::Ref<ProfilePicture> profilePicture;
  /// The object to destroy with the racer; none means this object.
  engine::Ref<engine::GameObject> ownerObject;

  /// Destroys `ownerObject`, or this racer's own object when none is set.
  void SelfDestroy();
};

}  // namespace Stepdash
