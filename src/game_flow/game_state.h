#pragma once

#include <cstdint>

namespace GameFramework {

/// The phase of the current play, as `Game::State()` reports it.
enum class EGameState : int32_t {
  /// Loaded, not started: the title screen waits for the first tap.
  Cover = 0,
  /// Started, neither over nor completed.
  Play = 1,
  /// Ended by the player's death, and not continued.
  GameOver = 2,
  /// Ended by reaching the level end.
  LevelCompleted = 3,
};

/// What `Game::Restart()` does.
enum class EGameRestartMode : int32_t {
  /// End the play, then reload the active scene by its name.
  HardSceneReload = 0,
  /// Run a new load in the same scene.
  ManagedRestart = 1,
};

}  // namespace GameFramework
