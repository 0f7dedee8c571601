/*
 * Destroys a racer through its owner object, falling back to its own object.
 */
#include "standings/player.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Stepdash {

void Player::SelfDestroy() {
  engine::GameObject* owner = ownerObject.Get();
  engine::Destroy(owner ? owner : gameObject());
}

}  // namespace Stepdash
