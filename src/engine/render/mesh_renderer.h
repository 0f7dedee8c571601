#pragma once

#include "engine/core/object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
  }

  const Mesh* drawMesh() const override;

 private:
  mutable Ref<MeshFilter> filter_;
};

/// Adds a MeshFilter with a primitive and a MeshRenderer with `material` to
/// `object` (the usual way code builds a visible box, ball or floor).
MeshRenderer* AddPrimitiveRenderer(GameObject* object, PrimitiveType type,
                                   std::shared_ptr<Material> material);

}  // namespace engine
