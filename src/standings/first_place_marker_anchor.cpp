/*
 * Supplies the crown's target position and ties the manager's current anchor to this component
 * being enabled. If no manager exists yet on enabling, the anchor is parked in a static slot that
 * the manager reads when it wakes.
 */
#include "standings/first_place_marker_anchor.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "engine/core/transform.h"
#include "standings/first_player_marker_manager.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

engine::Vector3 FirstPlaceMarkerAnchor::Position() const {
  const Player* owner = player.Get();
  const Character* character = owner ? owner->character.Get() : nullptr;
  // The offset is added only to the body's position; the fallback is the bare transform position.
  if (const CharacterBody* body = character ? character->body.Get() : nullptr)
    return body->Position_Visual() + offset;
  return transform()->position();
}

bool FirstPlaceMarkerAnchor::IsMainPlayer() const {
  const PlayerManager* players = PlayerManager::Instance();
  return players && player.Get() && players->IsMainPlayer(player.Get());
}

void FirstPlaceMarkerAnchor::OnEnable() {
  if (FirstPlayerMarkerManager* manager = FirstPlayerMarkerManager::Instance()) {
    manager->RegisterFirstPlaceMarkerAnchor(this);
  } else {
    FirstPlayerMarkerManager::HoldUntilAManagerExists(this);
  }
}

void FirstPlaceMarkerAnchor::OnDisable() {
  // The slot is cleared whether or not a manager exists, so a manager that wakes later cannot pick
  // up an anchor already switched off.
  FirstPlayerMarkerManager::ForgetHeld(this);
  if (FirstPlayerMarkerManager* manager = FirstPlayerMarkerManager::Instance())
    manager->UnregisterFirstPlaceMarkerAnchor(this);
}

}  // namespace Stepdash
