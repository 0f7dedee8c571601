#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

/// Offers the game's ads manager an interstitial at one phase of the play
/// (nothing without an ads manager). One component per phase, attached to
/// the game scene where the designer wants ads.
class InterstitialPlacementAtGameOver : public GameFramework::GameBehaviour {
 protected:
  void OnGameOver() override;
};

class InterstitialPlacementOnLevelCompleted : public GameFramework::GameBehaviour {
 protected:
  void OnLevelCompleted() override;
};

class InterstitialPlacementOnLoadGame : public GameFramework::GameBehaviour {
 public:
  /// Leaves out the first load of the run: no ad before the first race.
  bool notOnFirstLoadGame = true;

 protected:
  void OnLoadGame() override;
};

class InterstitialPlacementOnLoadGameEnd : public GameFramework::GameBehaviour {
 protected:
  void OnLoadGameEnd(bool reloadSceneAfter) override;
};

/// Offers an interstitial once a game over is final (after the continue
/// offer, never over it).
class InterstitialPlacementOnGameOverConfirmed : public engine::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override { confirmed_.Reset(); }

 private:
  engine::Subscription confirmed_;
};

/// What every placement does on its phase: offers the ads manager an
/// interstitial, if there is one.
void NotifyInterstitialPlacement();

}  // namespace Stepdash
