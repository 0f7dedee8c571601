#pragma once

#include "engine/core/behaviour.h"
#include "game_flow/i_game_behaviour.h"

namespace GameFramework {

class Game;

/// The base of every component that reacts to the phases of a play.
///
/// It registers with `Game::Instance()` while enabled and turns the raw
/// notifications into the hooks below, so a subclass only overrides what it
/// needs. A behaviour enabled in the middle of a play (also one created by a
/// load handler) handles the current load at once, and then the start if the
/// play has started; a start that reaches a behaviour before its load is
/// replayed right after that load.
///
/// Prefer the hooks to the engine callbacks. A subclass that still overrides
/// Awake, OnEnable, Start, OnDisable or OnDestroy must call the base first.
class GameBehaviour : public engine::Behaviour, public IGameBehaviour {
 public:
  /// `OnAwake` has run and `OnAwakeEnd` has not.
  bool awaken = false;
  /// `OnStart` has run and `OnStartEnd` has not.
  bool started = false;
  /// A start came before this behaviour knew of the current load.
  bool gameStartedBeforeLoad = false;
  /// This behaviour has not yet handled a load.
  bool firstGameLoad = true;
  /// This behaviour has handled at least one load.
  bool haveBehaviourKnownAGameLoadAtLeastOnce = false;
  /// This behaviour has handled the current load and not its end.
  bool gameLoaded = false;
  /// This behaviour has been told of the current start.
  bool gameStarted = false;

  bool FirstGameLoad() const { return firstGameLoad; }
  bool HaveLevelStartAtLeastOnce() const { return haveBehaviourKnownAGameLoadAtLeastOnce; }
  bool Started() const { return started; }
  bool Awaken() const { return awaken; }
  /// The live `Game`, or null (named so it does not hide the type `Game`).
  static Game* GetGame();

  // IGameBehaviour; called by Game's notification passes.
  void NotifyLoadGame() final;
  void NotifyLoadGameEnd(bool reloadSceneAfter) final;
  void NotifyGameStart() final;
  void NotifyGameOver() final;
  void NotifyLevelCompleted() final;

  // Engine callbacks.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void OnLoadGame() {}
  virtual void OnLoadGameEnd(bool /*reloadSceneAfter*/) {}
  virtual void OnGameStart() {}
  virtual void OnGameOver() {}
  virtual void OnLevelCompleted() {}
  /// When the component is created (its singleton slot and subscriptions go here).
  virtual void OnAwake() {}
  /// When it is destroyed; undoes `OnAwake`.
  virtual void OnAwakeEnd() {}
  /// On its first frame.
  virtual void OnStart() {}
  /// When it is destroyed, before `OnAwakeEnd`; undoes `OnStart`.
  virtual void OnStartEnd() {}

 private:
  bool IsGone() const;
  void LoadStep();
  void StartStep();
  void LateLoad();
  void LateStart();
};

}  // namespace GameFramework
