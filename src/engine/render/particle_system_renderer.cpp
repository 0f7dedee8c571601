#include "engine/render/particle_system_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace engine {

std::shared_ptr<Material> CreateParticleMaterial(const std::string& name, ParticleBlendMode mode,
                                                 std::shared_ptr<Texture> texture) {
  auto material = Material::CreateTransparent(name, Color::white(), /*lit=*/false);
  material->additive = mode == ParticleBlendMode::Additive;
  material->transparent = mode == ParticleBlendMode::AlphaBlended;
  material->doubleSided = true;
  material->receiveFog = false;
  static const std::shared_ptr<Texture> spot = Texture::SoftDisc(64);
  material->mainTexture = texture ? std::move(texture) : spot;
  return material;
}

void ParticleSystemRenderer::Awake() {
  if (mesh_->name.empty()) mesh_->name = gameObject()->name() + " (Particles)";
}

void ParticleSystemRenderer::Prepare(int particles) {
  if (mesh_->name.empty()) mesh_->name = gameObject()->name() + " (Particles)";
  SyncDefaultMaterial();
  const auto quads = static_cast<size_t>(std::max(0, particles));
  Mesh& m = *mesh_;
  if (m.vertices.capacity() < 4 * quads) {
    m.vertices.reserve(4 * quads);
    m.uv.reserve(4 * quads);
    m.normals.reserve(4 * quads);
    m.colors.reserve(4 * quads);
    m.triangles.reserve(6 * quads);
  }
  if (order_.capacity() < quads) order_.reserve(quads);
  if (blendMode == ParticleBlendMode::AlphaBlended && depth_.capacity() < quads)
    depth_.reserve(quads);
}

void ParticleSystemRenderer::SyncDefaultMaterial() {
  if (!sharedMaterial()) {
    defaultMaterial_ = CreateParticleMaterial("Particles", blendMode, texture);
    SetSharedMaterial(defaultMaterial_);
  }
  // Designers set the mode and image after adding the component; our own
  // material follows them, one they gave us is theirs to set.
  if (sharedMaterial() != defaultMaterial_) return;
  defaultMaterial_->additive = blendMode == ParticleBlendMode::Additive;
  defaultMaterial_->transparent = blendMode == ParticleBlendMode::AlphaBlended;
  if (texture && defaultMaterial_->mainTexture != texture) defaultMaterial_->mainTexture = texture;
}

void ParticleSystemRenderer::ClearMesh() {
  mesh_->vertices.clear();
  mesh_->normals.clear();
  mesh_->uv.clear();
  mesh_->colors.clear();
  mesh_->triangles.clear();
  mesh_->MarkChanged();
}

const Mesh* ParticleSystemRenderer::drawMesh() const {
  return mesh_->triangles.empty() ? nullptr : mesh_.get();
}

void ParticleSystemRenderer::BuildMesh(const ParticleSystem& system, const Camera& camera) {
  SyncDefaultMaterial();
  Mesh& m = *mesh_;
  m.vertices.clear();
  m.normals.clear();
  m.uv.clear();
  m.colors.clear();
  m.triangles.clear();
  const auto& particles = system.particles();
  Matrix4x4 toLocal;
  // The quads are made in the world and handed over in this object's space,
  // since the renderer draws its mesh at its transform. A flattened object
  // has no such space and shows nothing.
  if (!particles.empty() && transform()->localToWorldMatrix().TryInverse(toLocal)) {
    const Transform* eye = camera.transform();
    const Vector3 right = eye->right();
    const Vector3 up = eye->up();
    const Vector3 normal = toLocal.MultiplyVector(-eye->forward()).normalized();
    const bool sizeCurve = system.sizeOverLifetimeEnabled;
    const bool colorCurve = system.colorOverLifetimeEnabled;
    // Blended particles cover each other: far ones first, as the renderer
    // does for whole objects. Added light needs no order.
    order_.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) order_[i] = static_cast<uint32_t>(i);
    if (blendMode == ParticleBlendMode::AlphaBlended) {
      depth_.resize(particles.size());
      const Vector3 eyePosition = eye->position();
      const Vector3 forward = eye->forward();
      for (size_t i = 0; i < particles.size(); ++i) {
        depth_[i] = Vector3::Dot(system.WorldPosition(particles[i]) - eyePosition, forward);
      }
      std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        return depth_[a] != depth_[b] ? depth_[a] > depth_[b] : a < b;
      });
    }
    // The buffers keep their storage from frame to frame; a burst bigger
    // than any before grows each of them once, not by doublings.
    const size_t vertexCount = 4 * particles.size();
    if (m.vertices.capacity() < vertexCount) {
      m.vertices.reserve(vertexCount);
      m.uv.reserve(vertexCount);
      m.normals.reserve(vertexCount);
      m.colors.reserve(vertexCount);
      m.triangles.reserve(6 * particles.size());
    }
    for (const uint32_t index : order_) {
      const Particle& p = particles[index];
      const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      const float half =
          0.5f * p.size * (sizeCurve ? system.sizeOverLifetime.Evaluate(life) : 1.0f);
      Color color = p.color;
      if (colorCurve)
        color = color * Color::Lerp(Color::white(), system.colorOverLifetimeEnd, life);
      const Vector3 center = system.WorldPosition(p);
      const auto first = static_cast<uint32_t>(m.vertices.size());
      // Bottom left, top left, top right, bottom right: clockwise as the camera sees it.
      m.vertices.push_back(toLocal.MultiplyPoint3x4(center - right * half - up * half));
      m.vertices.push_back(toLocal.MultiplyPoint3x4(center - right * half + up * half));
      m.vertices.push_back(toLocal.MultiplyPoint3x4(center + right * half + up * half));
      m.vertices.push_back(toLocal.MultiplyPoint3x4(center + right * half - up * half));
      m.uv.push_back({0, 0});
      m.uv.push_back({0, 1});
      m.uv.push_back({1, 1});
      m.uv.push_back({1, 0});
      for (int k = 0; k < 4; ++k) {
        m.normals.push_back(normal);
        m.colors.push_back(color);
      }
      const uint32_t quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
      m.triangles.insert(m.triangles.end(), quad, quad + 6);
    }
  }
  m.RecalculateBounds();
  m.MarkChanged();
}

}  // namespace engine
