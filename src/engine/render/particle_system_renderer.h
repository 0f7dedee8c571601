#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class ParticleSystem;

/// How particles and trails mix with what is behind them.
enum class ParticleBlendMode {
  /// Light adds up: sparks, glows, boost bursts.
  Additive,
  /// Covers by its alpha: confetti, smoke.
  AlphaBlended,
};

/// Draws the particles of the ParticleSystem on its object as quads facing
/// the camera, through the scene's renderer lists (transparent queue).
class ParticleSystemRenderer : public Renderer {
 public:
  ParticleBlendMode blendMode = ParticleBlendMode::Additive;
  /// The particle image; null uses a soft round spot.
  std::shared_ptr<Texture> texture;

  const Mesh* drawMesh() const override;
  /// Rebuilds the quads of `system` facing `camera` (the effects system calls
  /// it before each drawn frame). Allocation-free once the buffers have grown.
  void BuildMesh(const ParticleSystem& system, const Camera& camera);
  const Mesh& mesh() const { return *mesh_; }
  /// Empties the mesh (the effect stopped drawing).
  void ClearMesh();
  /// Makes its material and room for `particles` quads now, so its first
  /// drawn burst allocates nothing (a pooled effect's first play).
  void Prepare(int particles);

  void Awake() override;

 private:
  void SyncDefaultMaterial();

  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  std::shared_ptr<Material> defaultMaterial_;
  std::vector<uint32_t> order_;
  std::vector<float> depth_;
};

/// The unlit blended material particles and trails draw with by default.
std::shared_ptr<Material> CreateParticleMaterial(const std::string& name, ParticleBlendMode mode,
                                                 std::shared_ptr<Texture> texture);

}  // namespace engine
