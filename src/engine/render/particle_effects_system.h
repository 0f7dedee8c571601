#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_random.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

/// Steps the scene's particle systems after the animators (in the order they
/// were enabled), then before drawing lets trails follow their transforms
/// and rebuilds the camera-facing meshes. Headless, without a main camera,
/// it simulates and builds no meshes.
class ParticleEffectsSystem : public SceneSystem {
 public:
  /// After the animation players, which may move emitters.
  int order() const override { return 100; }
  void Animate(float deltaTime, float unscaledDeltaTime) override;
  void PreRender() override;

  ParticleEffectsSystem();

  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  void Add(TrailRenderer* trail);
  void Remove(TrailRenderer* trail);

  /// The next seed for an effect that draws its own: a fixed sequence per
  /// scene, so runs repeat exactly.
  uint32_t NextSeed() { return seeds_.Next(); }

  int particleSystemCount() const { return static_cast<int>(systems_.size()); }
  int trailCount() const { return static_cast<int>(trails_.size()); }

 private:
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<ParticleSystem>> systemWalk_;
  std::vector<Ref<TrailRenderer>> trails_;
  std::vector<Ref<TrailRenderer>> trailWalk_;
  ParticleRandom seeds_{0x5eed};
};

}  // namespace engine
