#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

/// The layer of the steps, which the characters' ground rays look for.
inline constexpr int kGroundLayer = 8;
inline constexpr const char* kGroundLayerName = "Ground";

/// Names the ground layer (idempotent).
void DefineGroundLayer();

/// Gives a step its physical box: a unit box collider, scaled with the step,
/// on the ground layer. Static: it stays where the spawner puts the step.
void AddStepCollider(engine::GameObject& step);

}  // namespace scenes
