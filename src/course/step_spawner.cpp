/*
 * Keeps a list of Step objects in line with the staircase's descriptions. UpdateSteps walks the
 * descriptions in order, reuses the step already in a slot or has CreateStep fill it, lets
 * SetupStep place it and then links it to the step before. A second run therefore moves existing
 * steps instead of spawning a new set, and only the surplus is destroyed.
 */
#include "course/step_spawner.h"

#include <string>

#include "course/stairs.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace Stepdash {

Step* StepSpawner::GetStep(int stepIndex) const {
  if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return nullptr;
  return steps[static_cast<size_t>(stepIndex)].Get();
}

void StepSpawner::UpdateSteps() {
  const Stairs* source = stairs.Get();
  if (!source) {
    engine::Log::Warning("StepSpawner : UpdateSteps : no stairs set");
    return;
  }
  const std::vector<StepDescription>& descriptions = source->StepDescriptions();
  // New steps wake only once they are placed and sized, so each collider
  // enters the physics world once, at its final pose, rather than at the
  // origin first and again after the placement.
  engine::Scene& scene = engine::Scene::Active();
  scene.BeginBuild();
  Step* previous = nullptr;
  for (size_t i = 0; i < descriptions.size(); ++i) {
    if (i >= steps.size()) steps.emplace_back();
    Step* step = steps[i].Get();
    // True for a slot just added and for one left empty by an earlier failed CreateStep, which is
    // tried again here.
    if (!step) {
      step = CreateStep();
      steps[i] = step;
    }
    // A template without a Step leaves a gap; the chain links around it.
    if (!step) continue;
    SetupStep(*step, descriptions[i], static_cast<int>(i));
    step->previousStep = previous;
    // Cleared because a reused step may still point at a neighbour that the trimming below
    // destroys. If another step follows, its own pass sets the link again.
    step->nextStep = nullptr;
    if (previous) previous->nextStep = step;
    previous = step;
  }
  scene.EndBuild();
  // With 10 spawned steps and 7 descriptions this destroys 9, 8 and 7. Step 6 has already lost its
  // link to 7 in the loop above.
  while (steps.size() > descriptions.size()) {
    if (Step* surplus = steps.back().Get()) engine::DestroyImmediate(surplus->gameObject());
    steps.pop_back();
  }
}

void StepSpawner::ClearSteps() {
  for (const engine::Ref<Step>& ref : steps) {
    if (Step* step = ref.Get()) engine::DestroyImmediate(step->gameObject());
  }
  steps.clear();
}

Step* StepSpawner::CreateStep() {
  engine::GameObject* object = engine::Instantiate(stepPrefab, stepsRoot.Get());
  Step* step = object ? object->GetComponentInChildren<Step>(true) : nullptr;
  if (!step) {
    engine::Log::Warning("StepSpawner : CreateStep : the step template '" + stepPrefab.name +
                         "' makes no Step");
    // Without this, a template with no Step would leave a useless object under stepsRoot for every
    // description.
    if (object) engine::DestroyImmediate(object);
  }
  return step;
}

void StepSpawner::SetupStep(Step& step, const StepDescription& stepParameters, int stepIndex) {
  step.gameObject()->SetName("Step (" + std::to_string(stepIndex) + ")");
  step.SetCenterLocal(stepParameters.center);
  step.SetRotationLocal(stepParameters.rotation);
  step.size = stepParameters.size;
  step.OnSizeChange();
  step.curvatureInDegree = stepParameters.curvatureInDegree;
  step.stepIndex = stepIndex;
}

void StepSpawner::Start() { UpdateSteps(); }

}  // namespace Stepdash
