/*
 * Finds the mesh to draw through a cached reference to the object's MeshFilter, and turns an
 * object into a visible primitive by giving it a filter and a renderer.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/component_builder_utility.h"
#include "engine/core/game_object.h"

namespace engine {

const Mesh* MeshRenderer::drawMesh() const {
  MeshFilter* filter = filter_.Get();
  if (!filter) {
    filter = GetComponent<MeshFilter>();
    // Refilled whenever the reference reads null, so a filter added later is still found.
    filter_ = Ref<MeshFilter>(filter);
  }
  return filter ? filter->mesh.get() : nullptr;
}

MeshRenderer* AddPrimitiveRenderer(GameObject* object, PrimitiveType type,
                                   std::shared_ptr<Material> material) {
  MeshFilter* filter = ComponentBuilderUtility::GetOrAddComponent<MeshFilter>(object);
  filter->mesh = Mesh::Primitive(type);
  MeshRenderer* renderer = ComponentBuilderUtility::GetOrAddComponent<MeshRenderer>(object);
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

}  // namespace engine
