#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace harness {

/// Whether the race scene offers a mode of that name.
bool IsKnownGameMode(const std::string& mode);
/// The race scene's modes, for a message: "Classic, Solo".
std::string KnownGameModes();

/// Selects a mode as a tap on its cover toggle would: the toggle turns on,
/// the mode changes and the play restarts (the reload comes at the end of
/// the next frame). True when the mode changed; false when it was already
/// the current one or no toggle offers it (with a warning).
bool SelectGameMode(const std::string& mode);

/// Selects a mode once, in the first frame's update, after the scene's
/// first load (the `play` command's `--mode`). Goes with its scene.
class GameModeSelection : public engine::Behaviour {
 public:
  std::string gameMode;

  /// Puts one on a new object of the active scene.
  static GameModeSelection* Install(const std::string& mode);

  void Update() override;
};

}  // namespace harness
