#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

namespace engine {

class Renderer;
class Camera;
class Light;
class BlobShadow;

/// One thing to draw: a mesh with a material at a pose, tinted.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4x4 model;
  Color tint = Color::white();
  int queue = 0;
  int layerValue = 0;
  int order = 0;
  /// Distance from the camera along its forward axis (for back-to-front).
  float depth = 0;
  uint64_t sequence = 0;
};

/// Consecutive items sharing mesh and material: one instanced draw call.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int first = 0;
  int count = 0;
};

/// What one camera draws this frame, in order.
struct CameraDrawList {
  std::vector<DrawItem> items;
  std::vector<DrawBatch> batches;
  void Clear() {
    items.clear();
    batches.clear();
  }
};

/// What the last drawn frame cost.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int batches = 0;
  int instances = 0;
  int cameras = 0;
};

/// The scene's renderer lists: renderers, cameras, lights and blob shadows
/// register here while enabled. It turns them into sorted, batched draw
/// lists per camera; a backend (the GL window, or nothing when headless)
/// draws those lists.
///
/// Order within a camera: render queue, then sorting layer, then order in
/// layer; opaque queues then group by material and mesh so equal objects
/// batch, blended queues go back to front.
class RenderSystem : public SceneSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  /// Lets renderers bring their meshes and textures up to date.
  void PreRender() override;

  RenderSettings settings;
  /// Cull objects whose bounds lie outside the camera's view.
  bool frustumCulling = true;

  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddLight(Light* light);
  void RemoveLight(Light* light);
  void AddShadow(BlobShadow* shadow);
  void RemoveShadow(BlobShadow* shadow);

  /// Registered renderers, in no particular order (draws are ordered by
  /// creation where nothing else decides).
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  /// Registered cameras in registration order.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Enabled cameras in drawing order (ascending depth, then registration).
  void GetCamerasInOrder(std::vector<Camera*>& out) const;
  /// The brightest enabled directional light, or null.
  Light* mainLight() const;

  /// Fills `out` with what `camera` draws.
  void BuildDrawList(const Camera& camera, CameraDrawList& out) const;

  /// The material blob shadows draw with (a soft disc, blended).
  const std::shared_ptr<Material>& shadowMaterial() const { return shadowMaterial_; }

  RenderStats& stats() { return stats_; }
  const RenderStats& stats() const { return stats_; }

 private:
  bool Holds(const Renderer* renderer) const;

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<BlobShadow*> shadows_;
  std::shared_ptr<Material> shadowMaterial_;
  std::shared_ptr<Mesh> shadowMesh_;
  RenderStats stats_;
};

}  // namespace engine
