#pragma once

#include <vector>

#include "course/flight_of_steps.h"
#include "course/step_description.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class Stairs_JumpLinks;
class StepSpawner;

/// The staircase as data: the ordered step descriptions, built from the
/// first step (this object's transform) and the flights after it. A scene
/// singleton; index 0 is the top step.
///
/// The staircase is expected to stand upright and level: its up axis is
/// world +y and its forward axis horizontal, since the path maths works in
/// the world's horizontal plane.
class Stairs : public engine::Behaviour {
 public:
  using StepDescription = Stepdash::StepDescription;
  using FlightOfSteps = Stepdash::FlightOfSteps;

  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kStairs;

  /// Length of every step along the path.
  float stepSpacing = 1;
  /// Width of every step.
  float stepWidth = 1;
  /// Drop from one step's top face to the next one's.
  float stepHeight = 0.25f;
  /// The flights after the first step, in order; the generator replaces them.
  std::vector<FlightOfSteps> flightOfStepsList;
  /// Jump shortcuts of this staircase.
  engine::Ref<Stairs_JumpLinks> stairs_JumpLinks;
  /// Owner of the spawned Step objects.
  engine::Ref<StepSpawner> stepSpawner;
  /// All steps in path order.
  std::vector<StepDescription> steps;
  /// Copy of the last entry of `steps`.
  StepDescription lastStep;
  /// `steps` and `lastStep` have been computed.
  bool stairsInfoComputed = false;

  /// The single live staircase, or null.
  static Stairs* Instance();

  int StepCount() const { return static_cast<int>(steps.size()); }
  const std::vector<StepDescription>& StepDescriptions() const { return steps; }
  /// A copy of steps[index]: an index past the end answers the last step, a
  /// negative one the first step, and an empty staircase an all-zero step.
  StepDescription GetStep(int index) const;
  const StepDescription& LastStep() const { return lastStep; }

  engine::Vector3 FirstStepTopBackCenter() const;
  engine::Vector3 FirstStepForward() const;
  engine::Vector3 FirstStepUp() const;

  void RecomputeStairsInfos() { ComputeStairsInfos(); }
  /// Rebuilds `steps` from the flights, then `lastStep`.
  void ComputeStairsInfos();

  void Awake() override;
  void OnDestroy() override;

 private:
  void GenerateSteps();
};

}  // namespace Stepdash
