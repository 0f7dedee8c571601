#pragma once

#include <vector>

#include "course/step_description.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class Transform;
}

namespace Stepdash {

class Stairs;
class Step;

/// Turns the staircase's descriptions into Step objects, one per
/// description, linked to their neighbours. Runs once, on its first frame;
/// the steps stay for the life of the scene.
class StepSpawner : public engine::Behaviour {
 public:
  /// Whose descriptions are spawned.
  engine::Ref<Stairs> stairs;
  /// Instantiated once per step: a Step, a unit-cube visual and a collider
  /// with a StepCollider referring to that Step.
  engine::Template stepPrefab;
  /// Parent of all steps; at the world origin with no rotation or scale.
  engine::Ref<engine::Transform> stepsRoot;
  /// Spawned steps, index = step index.
  std::vector<engine::Ref<Step>> steps;

  /// The spawned step of that index, or null when out of [0, count).
  Step* GetStep(int stepIndex) const;
  /// Creates or re-places one Step per description; surplus steps are
  /// destroyed from the end.
  void UpdateSteps();
  /// Destroys every spawned step's object at once and empties the list.
  void ClearSteps();
  /// Instantiates `stepPrefab` under `stepsRoot`; null (with a warning) when
  /// the template makes no Step.
  Step* CreateStep();
  /// Places one step from one description.
  void SetupStep(Step& step, const StepDescription& stepParameters, int stepIndex);

  void Start() override;
};

}  // namespace Stepdash
