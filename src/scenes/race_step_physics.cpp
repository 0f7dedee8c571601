/*
 * Defines the ground layer and gives a step its box collider; the layer must be defined first,
 * because AddStepCollider looks it up by name rather than by number.
 */
#include "scenes/race_step_physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace scenes {

void DefineGroundLayer() { engine::Layers::Define(kGroundLayer, kGroundLayerName); }

void AddStepCollider(engine::GameObject& step) {
  step.SetLayer(engine::Layers::NameToLayer(kGroundLayerName));
  // A figure's collision vibrations listen for this tag.
  step.SetTag("Ground");
  auto* box = step.AddComponent<engine::BoxCollider>();
  box->center = engine::Vector3::zero();
  box->size = engine::Vector3::one();
}

}  // namespace scenes
