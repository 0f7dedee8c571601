#include "characters/follow_player.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "standings/player.h"

namespace Stepdash {

void FollowPlayer::Follow() {
  const Player* followed = player.Get();
  const Character* character = followed ? followed->character.Get() : nullptr;
  const CharacterBody* body = character ? character->body.Get() : nullptr;
  if (!body) return;
  const engine::Quaternion heading = body->MovementHorizontalOrientation();
  transform()->SetPositionAndRotation(body->Position_Visual() + heading * offset, heading);
}

// A view switched on mid-race starts where the racer is, not where it last was.
void FollowPlayer::OnEnable() { Follow(); }

void FollowPlayer::Update() { Follow(); }

}  // namespace Stepdash
