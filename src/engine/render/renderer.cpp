/*
 * Supplies what the RenderSystem needs to draw an object: registration while enabled, a material,
 * a sorting layer and a world box. The material is either shared or a private copy, and
 * ownsInstance_ tells which. bounds() is built from the virtual drawMesh() and drawMatrix(), so a
 * subclass that overrides these gets a matching box.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"

namespace engine {

void Renderer::OnEnable() { gameObject()->scene()->System<RenderSystem>().AddRenderer(this); }

void Renderer::OnDisable() { gameObject()->scene()->System<RenderSystem>().RemoveRenderer(this); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  // With the flag cleared, the next material() call copies this material rather than handing out
  // one that others may hold.
  ownsInstance_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsInstance_) {
    // The copy takes the shared one's place, so this renderer stops batching with its former
    // sharers: BuildDrawList joins items only when their material pointers match.
    sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                      : std::make_shared<Material>();
    if (!sharedMaterial_->name.empty()) sharedMaterial_->name += " (Instance)";
    ownsInstance_ = true;
  }
  return sharedMaterial_;
}

void Renderer::SetSortingLayerName(const std::string& name) {
  const int id = SortingLayers::NameToID(name);
  // Id 0 is the valid Default layer, so only a negative id means unknown.
  if (id < 0) {
    Log::Warning("Renderer : SetSortingLayerName : no sorting layer named '" + name + "' on " +
                 gameObject()->name());
    return;
  }
  sortingLayerName_ = name;
  sortingLayerID_ = id;
}

void Renderer::SetSortingLayerID(int id) {
  const std::string name = SortingLayers::IDToName(id);
  if (name.empty()) {
    Log::Warning("Renderer : SetSortingLayerID : no sorting layer with id " + std::to_string(id) +
                 " on " + gameObject()->name());
    return;
  }
  sortingLayerName_ = name;
  sortingLayerID_ = id;
}

Matrix4x4 Renderer::drawMatrix() const { return transform()->localToWorldMatrix(); }

Bounds Renderer::bounds() const {
  const Mesh* mesh = drawMesh();
  const Matrix4x4 model = drawMatrix();
  if (!mesh) return {model.GetPosition(), Vector3::zero()};
  const Bounds& local = mesh->bounds();
  // The world box of a rotated box: each world axis gathers the absolute
  // contributions of the local extents.
  Vector3 extents;
  for (int row = 0; row < 3; ++row) {
    // Absolute values keep terms of opposite sign from cancelling, which would shrink the box.
    // Half extents (2, 1, 0) turned 45 degrees about z give x = 0.707 * 2 + 0.707 * 1, about 2.12.
    extents[row] = std::abs(model(row, 0)) * local.extents.x +
                   std::abs(model(row, 1)) * local.extents.y +
                   std::abs(model(row, 2)) * local.extents.z;
  }
  return {model.MultiplyPoint3x4(local.center), extents};
}

}  // namespace engine
