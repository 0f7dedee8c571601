#pragma once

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

/// What every placement does on its phase: offers the ads manager an
/// interstitial, if there is one.
void NotifyInterstitialPlacement();

}  // namespace Stepdash
