/*
 * Hands the main player's character to the boost trail, both when a main player is set and after
 * each setup of that character's figure. One subscription lasts from Awake to OnDestroy; the other
 * belongs to the current character's instantiator and is replaced with every new main player.
 */
#include "characters/set_main_player_character_as_boost_trail_character.h"

#include "characters/character.h"
#include "characters/character_boost_trail.h"
#include "characters/character_model_instantiator.h"
#include "engine/core/log.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void SetMainPlayerCharacterAsBoostTrailCharacter::Awake() {
  mainPlayer_ = engine::Subscription(PlayerManager::onSetMainPlayer,
                                     [this](Player* player) { OnSetMainPlayer(player); });
}

void SetMainPlayerCharacterAsBoostTrailCharacter::OnDestroy() {
  mainPlayer_.Reset();
  StopListeningToModel();
}

void SetMainPlayerCharacterAsBoostTrailCharacter::StopListeningToModel() { modelSetup_.Reset(); }

void SetMainPlayerCharacterAsBoostTrailCharacter::OnSetMainPlayer(Player* player) {
  // Ended first, so a null player, or one whose character has no instantiator, does not leave the
  // former character's setups calling ApplyTarget.
  StopListeningToModel();
  targetPlayer = player;
  Character* character = player ? player->character.Get() : nullptr;
  if (CharacterModelInstantiator* instantiator =
          character ? character->modelInstantiator.Get() : nullptr) {
    modelSetup_ = engine::Subscription(instantiator->afterCharacterModelSetup,
                                       [this](CharacterModel*) { ApplyTarget(); });
  }
  // Applied at once too; otherwise the trail would stay on the former character until the next
  // figure setup.
  ApplyTarget();
}

void SetMainPlayerCharacterAsBoostTrailCharacter::ApplyTarget() {
  Character_Boost_Trail* trail = mainCharacterBoostTrail.Get();
  if (!trail) {
    engine::Log::Warning(
        "SetMainPlayerCharacterAsBoostTrailCharacter : ApplyTarget : no boost trail set");
    return;
  }
  const Player* player = targetPlayer.Get();
  // The character is read from the player anew on each call, and a null player passes null on to
  // the trail.
  trail->SetCharacter(player ? player->character.Get() : nullptr);
}

}  // namespace Stepdash
