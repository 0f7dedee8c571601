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

  /// Multiplies the material's colour for this renderer alone and keeps
  /// its batch (every other step a shade darker, say).
  Color tint = Color::white();

  const Mesh* drawMesh() const override;
  Color drawTint() const override { return tint; }

 private:
  mutable Ref<MeshFilter> filter_;
};

/// Adds a MeshFilter with a primitive and a MeshRenderer with `material` to
/// `object` (the usual way code builds a visible box, ball or floor).
MeshRenderer* AddPrimitiveRenderer(GameObject* object, PrimitiveType type,
                                   std::shared_ptr<Material> material);

}  // namespace engine
