#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class Player;
class CharacterBody;
class Character_Input;
class Character_Movement;
class CharacterColors;
class CharacterModel;
class CharacterModelInstantiator;
class Character_Boost;
class Character_Push;

/// The hub of one racer: alive or dead, finished or not, and who owns it.
/// Its parts (body, input, movement, figure...) are components of the same
/// racer object, wired by the racer template.
///
/// Both ends are one-way: nothing revives a character or un-finishes it; a
/// continued player gets a new character from the game mode.
class Character : public GameFramework::GameBehaviour {
 public:
  /// Raised once, when the character dies.
  engine::Event<> onCharacterKilled;
  /// Raised once, when the character reaches the level end.
  engine::Event<> onCharacterReachedLevelEnd;
  /// Owner of this character.
  engine::Ref<Player> player;
  engine::Ref<CharacterBody> body;
  engine::Ref<Character_Input> input;
  engine::Ref<Character_Movement> movement;
  engine::Ref<CharacterColors> colors;
  /// The live figure; set by the model instantiator.
  engine::Ref<CharacterModel> model;
  engine::Ref<CharacterModelInstantiator> modelInstantiator;
  engine::Ref<Character_Boost> boost;
  engine::Ref<Character_Push> push;
  /// False once killed.
  bool isAlive = true;
  /// True once the level end was reached.
  bool hasReachedLevelEnd = false;

  bool IsAlive() const { return isAlive; }
  bool HasReachedlevelEnd() const { return hasReachedLevelEnd; }

  /// Dies once: raises `onCharacterKilled`, and ends the play in game over
  /// when the owner is the main player. Later calls do nothing.
  void Kill();
  /// Finishes once: raises `onCharacterReachedLevelEnd`, and completes the
  /// level when the owner is the main player. Later calls do nothing.
  void NotifyReachLevelEnd();

 private:
  bool OwnedByMainPlayer() const;
};

}  // namespace Stepdash
