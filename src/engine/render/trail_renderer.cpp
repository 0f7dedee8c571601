#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_effects_system.h"

namespace engine {

namespace {

// Past this many points the oldest go first; a trail that fine is a bug in
// its settings, and the cap keeps its memory bounded.
constexpr size_t kMaxPoints = 2048;
// Room made when the trail wakes, so its first streaks (a boost's, mid-race)
// grow nothing: a racer's trail keeps a few dozen points.
constexpr size_t kReservedPoints = 64;

}  // namespace

void TrailRenderer::Awake() {
  mesh_->name = gameObject()->name() + " (Trail)";
  points_.reserve(kReservedPoints);
  mesh_->vertices.reserve(2 * kReservedPoints);
  mesh_->normals.reserve(2 * kReservedPoints);
  mesh_->uv.reserve(2 * kReservedPoints);
  mesh_->colors.reserve(2 * kReservedPoints);
  mesh_->triangles.reserve(6 * kReservedPoints);
  // Its default material is made as it wakes (a racer's trail at load), not
  // in its first streak's frame; the designer's settings reach it when drawn.
  SyncDefaultMaterial();
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  gameObject()->scene()->System<ParticleEffectsSystem>().Add(this);
  // Points from before it was switched off would join across the gap.
  Clear();
}

void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  if (auto* effects = gameObject()->scene()->FindSystem<ParticleEffectsSystem>())
    effects->Remove(this);
}

void TrailRenderer::SetTarget(Transform* target) {
  target_ = Ref<Transform>(target);
  Clear();
}

Transform* TrailRenderer::target() const { return target_.Get(); }

void TrailRenderer::Clear() {
  points_.clear();
  mesh_->vertices.clear();
  mesh_->normals.clear();
  mesh_->uv.clear();
  mesh_->colors.clear();
  mesh_->triangles.clear();
  mesh_->MarkChanged();
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return points_[static_cast<size_t>(index)].position;
}

Vector3 TrailRenderer::HeadPosition() const {
  const Transform* t = target_.Get();
  return t ? t->position() : transform()->position();
}

const Mesh* TrailRenderer::drawMesh() const {
  return mesh_->triangles.empty() ? nullptr : mesh_.get();
}

void TrailRenderer::Sample(float deltaTime) {
  clock_ += std::max(0.0f, deltaTime);
  // Points are oldest first: the dead ones form a prefix.
  size_t dead = 0;
  while (dead < points_.size() && clock_ - points_[dead].birth >= time) ++dead;
  if (dead > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(dead));
  if (!emitting) return;
  const Vector3 head = HeadPosition();
  const float minDistance = std::max(0.0f, minVertexDistance);
  if (points_.empty() ||
      (head - points_.back().position).sqrMagnitude() >= minDistance * minDistance) {
    if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
    points_.push_back(Point{head, clock_});
  }
}

void TrailRenderer::SyncDefaultMaterial() {
  if (!sharedMaterial()) {
    defaultMaterial_ = CreateParticleMaterial(
        "Trail", blendMode, texture ? texture : Texture::Solid(2, 2, Color::white()));
    SetSharedMaterial(defaultMaterial_);
  }
  if (sharedMaterial() != defaultMaterial_) return;
  defaultMaterial_->additive = blendMode == ParticleBlendMode::Additive;
  defaultMaterial_->transparent = blendMode == ParticleBlendMode::AlphaBlended;
  if (texture && defaultMaterial_->mainTexture != texture) defaultMaterial_->mainTexture = texture;
}

void TrailRenderer::BuildMesh(const Camera& camera) {
  SyncDefaultMaterial();
  Mesh& m = *mesh_;
  m.vertices.clear();
  m.normals.clear();
  m.uv.clear();
  m.colors.clear();
  m.triangles.clear();
  // The stored points, then the live head while emitting, so the ribbon
  // reaches the object between two dropped points.
  const size_t stored = points_.size();
  const Vector3 head = HeadPosition();
  const bool withHead =
      emitting && stored > 0 && (head - points_.back().position).sqrMagnitude() > 1e-10f;
  const size_t count = stored + (withHead ? 1 : 0);
  Matrix4x4 toLocal;
  if (count >= 2 && transform()->localToWorldMatrix().TryInverse(toLocal)) {
    auto at = [&](size_t i) { return i < stored ? points_[i].position : head; };
    const Vector3 eye = camera.transform()->position();
    const Vector3 normal = toLocal.MultiplyVector(-camera.transform()->forward()).normalized();
    for (size_t i = 0; i < count; ++i) {
      const Vector3 p = at(i);
      const Vector3 along = at(std::min(i + 1, count - 1)) - at(i > 0 ? i - 1 : 0);
      Vector3 side = Vector3::Cross(along, eye - p);
      side = side.sqrMagnitude() > 1e-12f ? side.normalized() : camera.transform()->right();
      // u runs from the head (0) to the tail (1).
      const float u = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
      const float half = 0.5f * widthMultiplier * widthCurve.Evaluate(u);
      const Color color = Color::Lerp(startColor, endColor, u);
      m.vertices.push_back(toLocal.MultiplyPoint3x4(p - side * half));
      m.vertices.push_back(toLocal.MultiplyPoint3x4(p + side * half));
      m.uv.push_back({1 - u, 0});
      m.uv.push_back({1 - u, 1});
      m.normals.push_back(normal);
      m.normals.push_back(normal);
      m.colors.push_back(color);
      m.colors.push_back(color);
      if (i + 1 < count) {
        const auto a = static_cast<uint32_t>(2 * i);
        const uint32_t quad[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
        m.triangles.insert(m.triangles.end(), quad, quad + 6);
      }
    }
  }
  m.RecalculateBounds();
  m.MarkChanged();
}

}  // namespace engine
