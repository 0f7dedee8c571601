#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class Stairs;

/// Builds the flights of its staircase from the level seed when it is
/// created, so every reader that wakes after it sees the level's course.
class StairsGenerator : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kStairsGenerator;

  /// The staircase whose flights are generated.
  engine::Ref<Stairs> stairs;

  /// Cuts the level's step count into flights of random length and turn,
  /// stores them on the staircase and recomputes it. Needs the
  /// StairsGeneratorManager; without it (or without stairs) nothing changes.
  void GenerateStairs();

  void Awake() override;
};

}  // namespace Stepdash
