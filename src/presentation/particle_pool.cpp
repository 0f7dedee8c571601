/*
 * Hands out particle effects from pools matched by template name and takes each copy back when its
 * effects have stopped. Enabled pools register in a shared list that `Spawn` searches through
 * `For`. Each copy subscribes to its own effects and counts their stops, and the last stop returns
 * it to the pool.
 */
#include "presentation/particle_pool.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"

namespace Stepdash {
namespace {

std::vector<engine::Ref<ParticlePool>>& LivePools() {
  static std::vector<engine::Ref<ParticlePool>> pools;
  return pools;
}

}  // namespace

void ParticlePoolInstance::Awake() { Connect(); }

// `Connect` guards itself, so this and `Awake` may run in either order without subscribing twice.
// Each effect is prepared before its renderer, which needs the prepared particles.
void ParticlePoolInstance::OnMade() {
  Connect();
  std::vector<engine::ParticleSystem*> effects;
  gameObject()->GetComponents(effects);
  for (engine::ParticleSystem* effect : effects) {
    effect->Prepare();
    if (auto* renderer = effect->GetComponent<engine::ParticleSystemRenderer>())
      renderer->Prepare(effect->PreparedParticles());
  }
}

void ParticlePoolInstance::Connect() {
  if (connected_) return;
  connected_ = true;
  std::vector<engine::ParticleSystem*> effects;
  gameObject()->GetComponents(effects);
  stopped_.reserve(effects.size());
  for (engine::ParticleSystem* effect : effects) {
    // Back to the pool instead: a destroyed copy would leave the pool short.
    if (effect->stopAction == engine::ParticleSystemStopAction::Destroy && IsPooled())
      effect->stopAction = engine::ParticleSystemStopAction::None;
    stopped_.emplace_back(effect->onStopped,
                          [this](engine::ParticleSystem& e) { OnEffectStopped(e); });
  }
  playing_ = static_cast<int>(effects.size());
}

void ParticlePoolInstance::OnEffectStopped(engine::ParticleSystem& /*effect*/) {
  // With three effects the count goes 3, 2, 1, 0 and only the third stop passes. An unpooled copy
  // returns at once, leaving its end to the effect's own stop action.
  if (!IsPooled() || --playing_ > 0) return;
  // The count is refilled before the copy goes back, because `Connect` will not run again for its
  // next use.
  playing_ = static_cast<int>(stopped_.size());
  DestroyPoolInstance();
}

void ParticlePool::OnEnable() {
  auto& pools = LivePools();
  const engine::Ref<ParticlePool> self(this);
  // Entries that no longer refer to a pool are dropped here, and the search below keeps a pool
  // from being listed twice.
  std::erase_if(pools, [](const engine::Ref<ParticlePool>& p) { return !p; });
  if (std::find(pools.begin(), pools.end(), self) == pools.end()) pools.push_back(self);
}

void ParticlePool::OnDisable() { std::erase(LivePools(), engine::Ref<ParticlePool>(this)); }

ParticlePool* ParticlePool::For(const engine::Template& effect) {
  for (const auto& ref : LivePools()) {
    ParticlePool* pool = ref.Get();
    // Matching is by name alone, so among pools sharing a template name the first usable one
    // listed wins.
    if (pool && pool->isActiveAndEnabled() && pool->model.name == effect.name) return pool;
  }
  return nullptr;
}

engine::GameObject* ParticlePool::Spawn(const engine::Template& effect,
                                        const engine::Vector3& position,
                                        const engine::Quaternion& rotation) {
  if (ParticlePool* pool = For(effect)) {
    if (ParticlePoolInstance* instance = pool->CreatePoolInstance()) {
      instance->transform()->SetPositionAndRotation(position, rotation);
      return instance->gameObject();
    }
  }
  // Reached with no matching pool, and also when the pool gives no instance.
  return engine::Instantiate(effect, nullptr, position, rotation);
}

}  // namespace Stepdash
