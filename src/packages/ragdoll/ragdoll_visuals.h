#pragma once

#include <memory>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace packages::ragdoll {

enum class VisualShape { Cube, Capsule, Sphere };

/// A drawn child "Visual" of `bone` (no collider of its own) with a primitive
/// mesh at this local scale and rotation. Kept apart from the physics side of
/// the builder so each side includes only its own engine layer.
engine::Renderer* AddPrimitiveVisual(
    engine::GameObject& bone, VisualShape shape, const engine::Vector3& localScale,
    const engine::Quaternion& localRotation, const std::shared_ptr<engine::Material>& material,
    const engine::Vector3& localPosition = engine::Vector3::zero());

/// A fresh material of this colour.
std::shared_ptr<engine::Material> MakeMaterial(const char* name, float r, float g, float b);

}  // namespace packages::ragdoll
