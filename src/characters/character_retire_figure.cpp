/*
 * Checks an opponent's figure on each physics step and retires it once, either hiding it or
 * freezing it.
 */
#include "characters/character_retire_figure.h"

#include "characters/character.h"
#include "characters/character_model.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace Stepdash {

void Character_RetireFigure::FixedUpdate() {
  Character* c = character.Get();
  if (retired_ || !c || (c->isAlive && !c->hasReachedLevelEnd)) return;
  const PlayerManager* players = PlayerManager::Instance();
  if (players && players->IsMainPlayer(c->player.Get())) return;
  CharacterModel* model = c->model.Get();
  if (!model) return;
  // Tested before the finish, so a dead character's figure is hidden even if it had reached the
  // end.
  if (!c->isAlive) {
    // Below the whole course: nobody sees it go.
    model->gameObject()->SetActive(false);
    retired_ = true;
    return;
  }
  finishedFor_ += engine::Time::fixedDeltaTime();
  if (finishedFor_ < freezeDelay) return;
  const engine::Rigidbody* root = model->rigidbodyRoot.Get();
  // Compares squares, 0.09 for a limit of 0.3; a figure without a root body counts as resting.
  const bool resting = !root || root->velocity().sqrMagnitude() < freezeSpeed * freezeSpeed;
  // A figure still moving is frozen anyway once the timeout is reached.
  if (!resting && finishedFor_ < freezeTimeout) return;
  model->SetKinematic(true);
  retired_ = true;
}

}  // namespace Stepdash
