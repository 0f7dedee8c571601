#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

const Mesh* MeshRenderer::drawMesh() const {
  MeshFilter* filter = filter_.Get();
  if (!filter) {
    filter = GetComponent<MeshFilter>();
    filter_ = Ref<MeshFilter>(filter);
  }
  return filter ? filter->mesh.get() : nullptr;
}

MeshRenderer* AddPrimitiveRenderer(GameObject* object, PrimitiveType type,
                                   std::shared_ptr<Material> material) {
  MeshFilter* filter = object->GetComponent<MeshFilter>();
  if (!filter) filter = object->AddComponent<MeshFilter>();
  filter->mesh = Mesh::Primitive(type);
  MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
  if (!renderer) renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

}  // namespace engine
