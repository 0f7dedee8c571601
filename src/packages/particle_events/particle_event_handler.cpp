/*
 * Turns a particle system's birth and death events, and a condition polled each frame, into calls
 * to one subclass hook. Waking finds the system and subscribes; destruction drops both
 * subscriptions, whose callbacks hold this object's pointer.
 */
#include "packages/particle_events/particle_event_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"

namespace packages::particle_events {

void ParticleEventHandler::Awake() {
  if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
  engine::ParticleSystem* system = particleSystem.Get();
  if (!system) {
    engine::Log::Warning("ParticleEventHandler : Awake : no particle system to listen to");
    return;
  }
  // The flag is read when the event arrives, so it can be switched at any time without subscribing
  // again.
  born_ = engine::Subscription(system->onParticlesBorn, [this](engine::ParticleSystem&, int n) {
    if (onBirth) OnParticleEvent(EParticleEvent::Birth, n);
  });
  died_ = engine::Subscription(system->onParticlesDied, [this](engine::ParticleSystem&, int n) {
    if (onDeath) OnParticleEvent(EParticleEvent::Death, n);
  });
}

void ParticleEventHandler::Update() {
  const engine::ParticleSystem* system = particleSystem.Get();
  if (!condition || !system) return;
  const bool now = condition(*system);
  // Results of false, true, true, false, true give two events; a condition already true at its
  // first test counts as a rise.
  if (now && !conditionWasTrue_) OnParticleEvent(EParticleEvent::Condition, 1);
  conditionWasTrue_ = now;
}

void ParticleEventHandler::OnDestroy() {
  born_.Reset();
  died_.Reset();
}

}  // namespace packages::particle_events
