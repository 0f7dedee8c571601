#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Stepdash {

class Character_Boost_Trail;
class CharacterModel;
class CharacterModelInstantiator;
class Player;

/// Keeps the boost trail on the main player's character, also after its
/// figure is rebuilt.
class SetMainPlayerCharacterAsBoostTrailCharacter : public engine::Behaviour {
 public:
  engine::Ref<Character_Boost_Trail> mainCharacterBoostTrail;
  /// The player followed; none at first.
  engine::Ref<Player> targetPlayer;

  /// Follows `player` from now on.
  void OnSetMainPlayer(Player* player);

  void Awake() override;
  void OnDestroy() override;

 private:
  void StopListeningToModel();
  void ApplyTarget();

  engine::Subscription mainPlayer_;
  engine::Subscription modelSetup_;
};

}  // namespace Stepdash
