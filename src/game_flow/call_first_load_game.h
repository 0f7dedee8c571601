#pragma once

#include "engine/core/behaviour.h"
#include "game_flow/execution_order.h"
#include "game_flow/game_behaviour.h"

namespace GameFramework {

// The three starters of the first load; a scene places exactly one of them.
// Each calls `Game::CallFirstLoadGame()`, which loads only once per Game.

/// Loads when created; ordered after every other component of the scene is
/// created (`ExecutionOrder::kCallFirstLoadGameOnLastAwake`).
class CallFirstLoadGame_OnLastAwake : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder =
      GameFramework::ExecutionOrder::kCallFirstLoadGameOnLastAwake;
  void Awake() override;
};

/// Loads the first time it is enabled, and only that time.
class CallFirstLoadGame_OnFirstEnable : public engine::Behaviour {
 public:
  bool firstEnable = true;
  void OnEnable() override;
};

/// Loads on its first frame.
class CallFirstLoadGame_OnStart : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace GameFramework
