/*
 * Narrows whatever enters the pad's trigger down to the main player's character, then boosts it
 * with the strength and length held by BoostManager. Colliders without a character and other
 * racers are passed over silently, while a missing manager or boost component is logged.
 */
#include "course/boost_pad_trigger_boost.h"

#include "characters/character.h"
#include "characters/character_boost.h"
#include "characters/character_move_collider.h"
#include "course/boost_manager.h"
#include "course/boost_pad.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void BoostPad_TriggerBoost::OnTriggerEnter(engine::Collider* other) {
  const Character_MoveCollider* moveCollider =
      other ? other->gameObject()->GetComponent<Character_MoveCollider>() : nullptr;
  Character* character = moveCollider ? moveCollider->Character() : nullptr;
  if (!character) return;
  const PlayerManager* players = PlayerManager::Instance();
  // Tested ahead of the tuning, so an opponent on the pad never sets off the warnings below.
  // Without a player manager nobody is boosted.
  if (!players || !players->IsMainPlayer(character->player.Get())) return;
  const BoostManager* tuning = BoostManager::Instance();
  if (!tuning) {
    engine::Log::Warning(
        "BoostPad_TriggerBoost : OnTriggerEnter : no BoostManager in the scene; the boost is "
        "skipped");
    return;
  }
  Character_Boost* boost = character->boost.Get();
  if (!boost) {
    engine::Log::Warning("BoostPad_TriggerBoost : OnTriggerEnter : the character has no boost");
    return;
  }
  boost->Boost(tuning->speedScale, tuning->duration);
  // Comes after every early return, so the pad does not flash for a skipped boost.
  if (BoostPad* pad = boostPad.Get()) pad->NotifyUsedForBoost();
}

}  // namespace Stepdash
