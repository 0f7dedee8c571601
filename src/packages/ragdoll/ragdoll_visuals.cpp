/*
 * Gives a ragdoll bone something to see. The mesh sits on a child object, so its offset, turn and
 * scale apply to the drawing alone and the bone's own transform stays as the physics needs it.
 */
#include "packages/ragdoll/ragdoll_visuals.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace packages::ragdoll {

engine::Renderer* AddPrimitiveVisual(engine::GameObject& bone, VisualShape shape,
                                     const engine::Vector3& localScale,
                                     const engine::Quaternion& localRotation,
                                     const std::shared_ptr<engine::Material>& material,
                                     const engine::Vector3& localPosition) {
  engine::GameObject* visual = engine::GameObject::Create("Visual", bone.transform());
  // The layer is copied from the bone as it stands now, so set the bone's layer before adding the
  // visual.
  visual->SetLayer(bone.layer());
  engine::Transform* t = visual->transform();
  t->SetLocalPosition(localPosition);
  t->SetLocalRotation(localRotation);
  t->SetLocalScale(localScale);
  // Any value other than Cube or Sphere ends up as a capsule.
  const auto type = shape == VisualShape::Cube     ? engine::PrimitiveType::Cube
                    : shape == VisualShape::Sphere ? engine::PrimitiveType::Sphere
                                                   : engine::PrimitiveType::Capsule;
  return engine::AddPrimitiveRenderer(visual, type, material);
}

// Callers choose only red, green and blue; alpha is fixed at 1.
std::shared_ptr<engine::Material> MakeMaterial(const char* name, float r, float g, float b) {
  return engine::Material::Create(name, engine::Color{r, g, b, 1});
}

}  // namespace packages::ragdoll
