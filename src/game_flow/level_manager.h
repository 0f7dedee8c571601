#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game_flow/execution_order.h"
#include "game_flow/game_behaviour.h"
#include "game_flow/game_behaviour_singleton_template.h"

namespace GameFramework::SimpleGame {

/// Owns the level number: stored under "SimpleGame_Level" (1 when absent),
/// one higher after each completed (or skipped) level, never changed by a
/// game over. It also turns the level into the seed of the course, so a level
/// always yields the same course, and maps the stored level to the course to
/// build around a designer-set list of skipped courses.
///
/// Runs after `Game` and before the course generators
/// (`ExecutionOrder::kLevelManager`), so the seed is ready when they wake.
class LevelManager : public GameBehaviourSingletonTemplate<LevelManager> {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kLevelManager;

  /// Raised on the manager's first frame, so interested components read `UseLeveling()`.
  static inline engine::StaticEvent<> onUseLevelingChange;

  // Designer values.
  /// Whether this game uses levels at all.
  bool leveling = true;
  /// Course numbers never played. Any order and repeats are accepted: the
  /// list is used sorted and without duplicates, and numbers below 1 (no
  /// course has them) are ignored.
  std::vector<int> levelsToSkip;

  /// The storage key of the level.
  static inline const std::string level_keySave = "SimpleGame_Level";

  /// Command-line hook (`stepdash course --level N`): while set, `Level()`
  /// answers this value instead of reading the store, and setting the level
  /// moves this value and leaves the store untouched. Nothing is written.
  static inline std::optional<int> levelOverride;
  /// Command-line hook (`stepdash race --headless --seed S`): while set, the
  /// re-seed after each course layout (`ReseedFromTickCount`) uses this seed
  /// instead of the clock, so a whole run replays the same way.
  static inline std::optional<int> reseedOverride;

  /// The stored level, 1 when nothing is stored. A stored value below 1 is
  /// damaged data and reads as 1 (with a warning).
  static int Level();
  /// Stores the level (or moves `levelOverride` while it is set).
  static void SetLevel(int level);
  /// The course to build: `ComputeLevelWithoutSkip(Level())`, or `Level()`
  /// when no manager exists.
  static int Level_WithoutSkip();
  /// A manager exists and its `leveling` is set.
  static bool UseLeveling();
  /// Seeds the global generator with `level1_seed + Level_WithoutSkip()`
  /// (wrapping 32-bit addition). The course generator passes its start seed
  /// plus a per-layout offset and then draws every course decision.
  static void SetRandomSeedToLevelIndex_WithoutSkip(int level1_seed);
  /// Seeds the global generator from the millisecond tick count, so the draws
  /// after a layout differ from play to play; with `reseedOverride` set, from
  /// that seed instead.
  static void ReseedFromTickCount();

  /// Maps a stored level to its course, stepping over every skipped course:
  /// with skips [3, 4], stored levels 1, 2, 3, 4 build courses 1, 2, 5, 6.
  int ComputeLevelWithoutSkip(int levelWithSkip) const;

  /// Both command-line hooks off (tests).
  static void ResetOverrides();

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnStart() override;

 private:
  void OnLevelCompletedEnd();

  engine::Subscription levelCompletedEndSubscription_;
};

}  // namespace GameFramework::SimpleGame
