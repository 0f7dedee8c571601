#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "game_flow/execution_order.h"
#include "game_flow/singleton_template.h"

namespace UniGameMode {

/// Holds the current game mode (a plain name, "Classic" by default) and
/// announces real changes. It does not store the mode: the mode's skin
/// does, and its applicator sets the mode again while the scene starts.
///
/// The mode is also kept for the life of the process, and a new manager
/// (after a scene reload) starts from it, so the mode restored from the
/// skin equals the one already in effect and restarts nothing. It is
/// created before the components that listen to it
/// (`ExecutionOrder::kGameModeManager`).
class GameModeManager : public GameFramework::Template::SingletonTemplate<GameModeManager> {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kGameModeManager;

  /// After every real change of mode (and once at creation, which reaches
  /// nobody: the manager is created first).
  static inline engine::StaticEvent<> onGameModeChange;

  std::string defaultGameMode = "Classic";
  std::string gameMode;

  const std::string& GameMode() const { return gameMode; }
  /// Stores a different name and raises the change; an equal name does nothing.
  void SetGameMode(const std::string& mode);
  bool IsDefaultGameMode() const { return gameMode == defaultGameMode; }

  /// The mode last in effect in this process, or nothing before the first manager.
  static const std::optional<std::string>& ProcessGameMode() { return processGameMode_; }

  void Awake() override;

 private:
  static void ResetProcessGameMode() { processGameMode_.reset(); }

  static inline std::optional<std::string> processGameMode_;
};

}  // namespace UniGameMode
