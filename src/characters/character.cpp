/*
 * Carries out a character's two endings, death and reaching the level end. Each raises its event
 * first and then tells the game, but only for the main player's character.
 */
#include "characters/character.h"

#include "game_flow/game.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

bool Character::OwnedByMainPlayer() const {
  PlayerManager* manager = PlayerManager::Instance();
  return manager && player && manager->IsMainPlayer(player.Get());
}

void Character::Kill() {
  if (!isAlive) return;
  // Set before the event is raised, so a handler that calls Kill() again returns at once.
  isAlive = false;
  onCharacterKilled.Raise();
  if (OwnedByMainPlayer()) {
    if (GameFramework::Game* game = GameFramework::Game::Instance()) game->GameOver();
  }
}

void Character::NotifyReachLevelEnd() {
  if (hasReachedLevelEnd) return;
  hasReachedLevelEnd = true;
  onCharacterReachedLevelEnd.Raise();
  if (OwnedByMainPlayer()) {
    if (GameFramework::Game* game = GameFramework::Game::Instance()) game->LevelCompleted();
  }
}

}  // namespace Stepdash
