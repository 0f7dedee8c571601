#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "presentation/pool.h"

namespace engine {
class ParticleSystem;
}

namespace Stepdash {

/// A pooled particle effect: it goes back to its pool once its effects have
/// played out, where a pool-less one would have been destroyed.
class ParticlePoolInstance : public PoolInstance {
 public:
  void Awake() override;
  /// Listens to its effects and makes their particles' room and materials
  /// now, while the pool fills at the scene's load, so handing it out for
  /// the first time in a race allocates nothing.
  void OnMade() override;

 private:
  void Connect();
  void OnEffectStopped(engine::ParticleSystem& effect);

  std::vector<engine::Subscription> stopped_;
  int playing_ = 0;
  bool connected_ = false;
};

/// A pool of one particle effect, found by its template's name: the push
/// and boost bursts of every racer come from the scene's pool of that burst
/// when there is one.
class ParticlePool : public Pool<ParticlePoolInstance> {
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// The template at a world pose, switched on: from the live pool of that
  /// template's name when the scene has one, made afresh otherwise (the
  /// effect then destroys itself as its template says).
  static engine::GameObject* Spawn(
      const engine::Template& effect, const engine::Vector3& position,
      const engine::Quaternion& rotation = engine::Quaternion::Identity());
  /// The live pool of a template's name, or null.
  static ParticlePool* For(const engine::Template& effect);
};

}  // namespace Stepdash
