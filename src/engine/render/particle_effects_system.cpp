#include "engine/render/particle_effects_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  const Ref<T> ref(item);
  if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
  std::erase(list, Ref<T>(item));
}

}  // namespace

// Room for a race's effects and trails, so an effect switched on mid-race
// (a pooled burst, a boost's trail) grows no list.
constexpr size_t kReservedEffects = 256;

ParticleEffectsSystem::ParticleEffectsSystem() {
  systems_.reserve(kReservedEffects);
  systemWalk_.reserve(kReservedEffects);
  trails_.reserve(kReservedEffects);
  trailWalk_.reserve(kReservedEffects);
}

void ParticleEffectsSystem::Add(ParticleSystem* system) { AddOnce(systems_, system); }
void ParticleEffectsSystem::Remove(ParticleSystem* system) { RemoveFrom(systems_, system); }
void ParticleEffectsSystem::Add(TrailRenderer* trail) { AddOnce(trails_, trail); }
void ParticleEffectsSystem::Remove(TrailRenderer* trail) { RemoveFrom(trails_, trail); }

void ParticleEffectsSystem::Animate(float deltaTime, float unscaledDeltaTime) {
  std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
  // A finished effect may destroy or switch off its object: walk a copy.
  systemWalk_.assign(systems_.begin(), systems_.end());
  for (const Ref<ParticleSystem>& ref : systemWalk_) {
    ParticleSystem* system = ref.Get();
    if (system && system->isActiveAndEnabled()) system->Step(deltaTime, unscaledDeltaTime);
  }
}

void ParticleEffectsSystem::PreRender() {
  std::erase_if(trails_, [](const Ref<TrailRenderer>& t) { return !t; });
  trailWalk_.assign(trails_.begin(), trails_.end());
  // Trails sample after LateUpdate, where cameras and followers settled.
  for (const Ref<TrailRenderer>& ref : trailWalk_) {
    TrailRenderer* trail = ref.Get();
    if (trail && trail->isActiveAndEnabled()) trail->Sample(Time::deltaTime());
  }
  // An effect without a renderer gets one here rather than when it wakes,
  // so a builder that adds its own renderer right after the effect does not
  // end up with two.
  for (const Ref<ParticleSystem>& ref : systems_) {
    ParticleSystem* system = ref.Get();
    if (system && !system->GetComponent<ParticleSystemRenderer>()) {
      system->gameObject()->AddComponent<ParticleSystemRenderer>();
    }
  }
  const Camera* camera = Camera::main();
  if (!camera) return;
  for (const Ref<ParticleSystem>& ref : systems_) {
    ParticleSystem* system = ref.Get();
    if (!system || !system->isActiveAndEnabled()) continue;
    if (auto* renderer = system->GetComponent<ParticleSystemRenderer>())
      renderer->BuildMesh(*system, *camera);
  }
  for (const Ref<TrailRenderer>& ref : trails_) {
    TrailRenderer* trail = ref.Get();
    if (trail && trail->isActiveAndEnabled()) trail->BuildMesh(*camera);
  }
}

}  // namespace engine
