#pragma once

#include "game_flow/game_behaviour.h"

namespace GameFramework {

/// The starting point for a new game behaviour: copy it, rename it, and fill
/// the hooks it needs; the others can go.
class GameBehaviourTemplate : public GameBehaviour {
 protected:
  void OnAwake() override {}
  void OnAwakeEnd() override {}
  void OnStart() override {}
  void OnStartEnd() override {}
  void OnLoadGame() override {}
  void OnLoadGameEnd(bool /*reloadSceneAfter*/) override {}
  void OnGameStart() override {}
  void OnGameOver() override {}
  void OnLevelCompleted() override {}
};

}  // namespace GameFramework
