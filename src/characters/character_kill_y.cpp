/*
 * Checks each frame whether the body is under the kill plane and, if so, kills the character. A
 * missing object or a game not yet started answers false.
 */
#include "characters/character_kill_y.h"

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/kill_y_plane.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"

namespace Stepdash {

bool Character_KillY::CheckKill() {
  GameFramework::Game* game = GameFramework::Game::Instance();
  KillYPlane* plane = KillYPlane::Instance();
  Character* c = character.Get();
  // Comes before the early returns, so the warning appears even while the game has not started.
  if (!plane && !warnedNoKillYPlane_) {
    // Once per character: without a kill plane nobody falls to death, and
    // the game goes on.
    warnedNoKillYPlane_ = true;
    engine::Log::Warning(
        "Character_KillY : CheckKill : no KillYPlane in the scene; falls are not checked");
  }
  if (!game || !game->IsGameStarted() || !plane || !c) return false;
  // A racer past the level end may drop under the plane and stay alive.
  if (!c->isAlive || c->hasReachedLevelEnd) return false;
  const CharacterBody* body = c->body.Get();
  if (!body || !body->rigidbodyComponent) return false;
  if (!plane->IsUnderPlane(body->Position_Physical())) return false;
  c->Kill();
  return true;
}

}  // namespace Stepdash
