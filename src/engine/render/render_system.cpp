#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"

namespace engine {
namespace {

// Blob shadows draw after the opaque world and before other blended things,
// so a glass pane over a shadow still covers it.
constexpr int kShadowQueue = RenderQueue::kGeometryLast + 100;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

struct Plane {
  Vector3 normal;
  float distance;
};

// The six planes of a view-projection matrix, normals pointing inwards.
void FrustumPlanes(const Matrix4x4& m, Plane (&planes)[6]) {
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const Vector3 n{raw[i].x, raw[i].y, raw[i].z};
    const float length = n.magnitude();
    planes[i] = length > 0 ? Plane{n / length, raw[i].w / length} : Plane{Vector3::zero(), 1};
  }
}

bool SphereVisible(const Plane (&planes)[6], const Vector3& center, float radius) {
  for (const Plane& p : planes) {
    if (Vector3::Dot(p.normal, center) + p.distance < -radius) return false;
  }
  return true;
}

bool Before(const DrawItem& a, const DrawItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
  if (a.order != b.order) return a.order < b.order;
  if (a.queue > RenderQueue::kGeometryLast) {
    // Blended: far things first so near ones blend over them.
    if (a.depth != b.depth) return a.depth > b.depth;
  } else {
    // Opaque: group equal looks so they become one instanced call.
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
  }
  return a.sequence < b.sequence;
}

}  // namespace

RenderSettings& RenderSettings::Active() { return Scene::Active().System<RenderSystem>().settings; }

RenderSystem::RenderSystem() {
  shadowMaterial_ = Material::CreateTransparent("BlobShadow", Color::black(), false);
  shadowMaterial_->mainTexture = Texture::SoftDisc(64);
  shadowMaterial_->SetRenderQueue(kShadowQueue);
  shadowMesh_ = Mesh::CreatePlane(1, 1, 1);
  shadowMesh_->name = "BlobShadowDisc";
}

RenderSystem::~RenderSystem() {
  for (Renderer* renderer : renderers_) renderer->registryIndex_ = -1;
}

void RenderSystem::PreRender() {
  for (Renderer* renderer : renderers_) {
    if (renderer->visible && renderer->isActiveAndEnabled()) renderer->PrepareDraw();
  }
}

// A level registers and drops thousands of renderers as it loads and goes:
// each keeps its place in the list, so neither is a search. Swapping the
// last one into a freed place reorders nothing that shows: draws break
// their ties by creation, and preparing a draw reads no other renderer.
bool RenderSystem::Holds(const Renderer* renderer) const {
  const int index = renderer->registryIndex_;
  return index >= 0 && index < static_cast<int>(renderers_.size()) && renderers_[index] == renderer;
}

void RenderSystem::AddRenderer(Renderer* renderer) {
  if (Holds(renderer)) return;
  renderer->registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(renderer);
}

void RenderSystem::RemoveRenderer(Renderer* renderer) {
  if (!Holds(renderer)) return;
  const int index = renderer->registryIndex_;
  renderers_[index] = renderers_.back();
  renderers_[index]->registryIndex_ = index;
  renderers_.pop_back();
  renderer->registryIndex_ = -1;
}
void RenderSystem::AddCamera(Camera* camera) { AddOnce(cameras_, camera); }
void RenderSystem::RemoveCamera(Camera* camera) { RemoveFrom(cameras_, camera); }
void RenderSystem::AddLight(Light* light) { AddOnce(lights_, light); }
void RenderSystem::RemoveLight(Light* light) { RemoveFrom(lights_, light); }
void RenderSystem::AddShadow(BlobShadow* shadow) { AddOnce(shadows_, shadow); }
void RenderSystem::RemoveShadow(BlobShadow* shadow) { RemoveFrom(shadows_, shadow); }

void RenderSystem::GetCamerasInOrder(std::vector<Camera*>& out) const {
  out.clear();
  for (Camera* camera : cameras_) {
    if (camera->isActiveAndEnabled()) out.push_back(camera);
  }
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer,
  // so a steady frame allocates nothing for a handful of cameras.
  for (size_t i = 1; i < out.size(); ++i) {
    Camera* camera = out[i];
    size_t j = i;
    for (; j > 0 && out[j - 1]->depth > camera->depth; --j) out[j] = out[j - 1];
    out[j] = camera;
  }
}

Light* RenderSystem::mainLight() const {
  Light* best = nullptr;
  for (Light* light : lights_) {
    if (!light->isActiveAndEnabled() || light->type != LightType::Directional) continue;
    if (!best ||
        light->intensity * light->color.grayscale() > best->intensity * best->color.grayscale())
      best = light;
  }
  return best;
}

void RenderSystem::BuildDrawList(const Camera& camera, CameraDrawList& out) const {
  out.Clear();
  const Matrix4x4 view = camera.worldToCameraMatrix();
  Plane planes[6];
  FrustumPlanes(camera.projectionMatrix() * view, planes);
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();

  for (const Renderer* renderer : renderers_) {
    if (!renderer->visible || !renderer->isActiveAndEnabled()) continue;
    const GameObject* object = renderer->gameObject();
    const int layer = object->layer();
    if (layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) == 0) continue;
    const Mesh* mesh = renderer->drawMesh();
    const Material* material = renderer->sharedMaterial().get();
    if (!mesh || !material || mesh->triangles.empty()) continue;
    const Bounds bounds = renderer->bounds();
    if (frustumCulling && !SphereVisible(planes, bounds.center, bounds.extents.magnitude()))
      continue;
    DrawItem item;
    item.mesh = mesh;
    item.material = material;
    item.model = renderer->drawMatrix();
    item.tint = renderer->drawTint();
    item.queue = material->renderQueue();
    item.layerValue = SortingLayers::GetLayerValueFromID(renderer->sortingLayerID());
    item.order = renderer->sortingOrder();
    item.depth = Vector3::Dot(bounds.center - eye, forward);
    item.sequence = renderer->creationIndex();
    out.items.push_back(item);
  }

  // Shadows draw on the Default layer's queue slot; a culling mask that hides
  // an object hides its shadow too.
  for (const BlobShadow* shadow : shadows_) {
    if (!shadow->isActiveAndEnabled()) continue;
    const int layer = shadow->gameObject()->layer();
    if (layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) == 0) continue;
    Vector3 center;
    float alpha = 0;
    if (!shadow->Evaluate(center, alpha)) continue;
    if (frustumCulling && !SphereVisible(planes, center, shadow->radius * 1.5f)) continue;
    DrawItem item;
    item.mesh = shadowMesh_.get();
    item.material = shadowMaterial_.get();
    const float d = std::max(0.0f, shadow->radius) * 2.0f;
    item.model = Matrix4x4::TRS(center, Quaternion::Identity(), {d, 1, d});
    item.tint = Color(1, 1, 1, alpha);
    item.queue = shadowMaterial_->renderQueue();
    item.depth = Vector3::Dot(center - eye, forward);
    item.sequence = shadow->creationIndex();
    out.items.push_back(item);
  }

  std::sort(out.items.begin(), out.items.end(), Before);

  for (int i = 0; i < static_cast<int>(out.items.size()); ++i) {
    const DrawItem& item = out.items[static_cast<size_t>(i)];
    if (!out.batches.empty()) {
      DrawBatch& last = out.batches.back();
      if (last.mesh == item.mesh && last.material == item.material) {
        ++last.count;
        continue;
      }
    }
    out.batches.push_back({item.mesh, item.material, i, 1});
  }
}

}  // namespace engine
