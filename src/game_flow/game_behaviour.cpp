/*
 * Turns the raw phase notifications from Game into the subclass hooks, filtering repeated loads
 * and starts with flags kept per behaviour. Pass notifications and the catch-up calls from
 * OnEnable and Start meet in LoadStep and StartStep, so whichever comes first runs the hook and
 * the other returns at once.
 */
#include "game_flow/game_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game_flow/game.h"

namespace GameFramework {

Game* GameBehaviour::GetGame() { return Game::Instance(); }

bool GameBehaviour::IsGone() const {
  return isDestroyed() || !gameObject() || gameObject()->isDestroyed();
}

void GameBehaviour::NotifyLoadGame() {
  // Cleared even when LoadStep() then returns early, so that the next start is not taken for a
  // repeat.
  gameStarted = false;
  LoadStep();
}

void GameBehaviour::LoadStep() {
  if (IsGone() || gameLoaded) return;
  // A behaviour that was never enabled has no business in the play yet.
  if (!isActiveAndEnabled() && !haveBehaviourKnownAGameLoadAtLeastOnce) return;
  gameLoaded = true;
  OnLoadGame();
  firstGameLoad = false;
  haveBehaviourKnownAGameLoadAtLeastOnce = true;
  if (gameStartedBeforeLoad) StartStep();
}

void GameBehaviour::NotifyLoadGameEnd(bool reloadSceneAfter) {
  if (IsGone() || !gameLoaded) return;
  gameLoaded = false;
  gameStartedBeforeLoad = false;
  OnLoadGameEnd(reloadSceneAfter);
}

void GameBehaviour::NotifyGameStart() { StartStep(); }

void GameBehaviour::StartStep() {
  if (IsGone() || gameStarted) return;
  gameStarted = true;
  if (gameLoaded) {
    OnGameStart();
  } else {
    // Replayed right after this behaviour's next load step.
    gameStartedBeforeLoad = true;
  }
}

void GameBehaviour::NotifyGameOver() { OnGameOver(); }

void GameBehaviour::NotifyLevelCompleted() { OnLevelCompleted(); }

void GameBehaviour::LateLoad() {
  Game* game = Game::Instance();
  if (game && game->gameLoadedAtLeastOnce) LoadStep();
}

void GameBehaviour::LateStart() {
  Game* game = Game::Instance();
  if (game && game->gameStarted) StartStep();
}

void GameBehaviour::Awake() {
  if (awaken) return;
  OnAwake();
  awaken = true;
}

void GameBehaviour::OnEnable() {
  Game* game = Game::Instance();
  if (!game) {
    engine::Log::Warning("GameFramework : GameBehaviour : OnEnable : no Game in the scene; '" +
                         gameObject()->name() + "' gets no phase notifications");
    return;
  }
  game->Register(this);
  // Load comes before start because StartStep() runs OnGameStart() only once gameLoaded is set. A
  // behaviour enabled during a pass is merely queued by Register(), so these two calls are how it
  // joins the current play.
  LateLoad();
  LateStart();
}

void GameBehaviour::Start() {
  if (started) return;
  OnStart();
  started = true;
  LateStart();
}

void GameBehaviour::OnDisable() {
  if (Game* game = Game::Instance()) game->Unregister(this);
}

void GameBehaviour::OnDestroy() {
  // Teardown runs in reverse of creation. The flags started and awaken are set after their hooks
  // return, so a hook that threw is not paired with its end hook.
  if (started) {
    OnStartEnd();
    started = false;
  }
  if (awaken) {
    OnAwakeEnd();
    awaken = false;
  }
}

}  // namespace GameFramework
