#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace packages::particle_events {

enum class EParticleEvent : int { Birth = 0, Death = 1, Condition = 2 };

/// Hands a particle system's events to a subclass: births and deaths of
/// particles (once per step that had any, with their number) and, when a
/// `condition` is set, each frame it turns true. The system on the same
/// object is used unless one is set.
class ParticleEventHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particleSystem;
  bool onBirth = true;
  bool onDeath = false;
  /// Tested every frame; its rising edge is a `Condition` event.
  std::function<bool(const engine::ParticleSystem&)> condition;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  virtual void OnParticleEvent(EParticleEvent event, int count) = 0;

 private:
  engine::Subscription born_;
  engine::Subscription died_;
  bool conditionWasTrue_ = false;
};

}  // namespace packages::particle_events
