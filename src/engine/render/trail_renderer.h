#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class Transform;

/// A ribbon left behind a moving object: points dropped along the path of
/// its transform (or of `target`), each living `time` seconds, drawn as a
/// strip facing the camera that narrows and fades along its length.
///
/// The scene's ParticleEffectsSystem samples it before each drawn frame,
/// after LateUpdate.
class TrailRenderer : public Renderer {
 public:
  /// Seconds a point lives.
  float time = 0.5f;
  /// A new point is dropped once the head has moved this far.
  float minVertexDistance = 0.1f;
  /// Width along the trail, from the head (0) to the tail (1), times `widthMultiplier`.
  AnimationCurve widthCurve = AnimationCurve::Constant(0, 1, 1);
  float widthMultiplier = 1;
  /// Colour at the head and at the tail.
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  /// Drop new points; when off, the trail shrinks away as its points age.
  bool emitting = true;
  ParticleBlendMode blendMode = ParticleBlendMode::Additive;
  /// Null uses a plain white image.
  std::shared_ptr<Texture> texture;

  /// Follows another object instead of its own (a part of a figure, say).
  /// Setting it clears the trail, so it does not streak across the scene.
  void SetTarget(Transform* target);
  Transform* target() const;

  /// Removes every point.
  void Clear();
  /// Points dropped so far and still alive, oldest first.
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;

  const Mesh* drawMesh() const override;
  const Mesh& mesh() const { return *mesh_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Ages the points by `deltaTime` and drops a new one if the head moved.
  void Sample(float deltaTime);
  /// Rebuilds the ribbon facing `camera`. Allocation-free once grown.
  void BuildMesh(const Camera& camera);

 private:
  struct Point {
    Vector3 position;
    float birth = 0;
  };

  Vector3 HeadPosition() const;
  void SyncDefaultMaterial();

  std::vector<Point> points_;
  Ref<Transform> target_;
  float clock_ = 0;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  std::shared_ptr<Material> defaultMaterial_;
};

}  // namespace engine
