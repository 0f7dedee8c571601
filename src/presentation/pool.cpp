/*
 * Takes instances back: an instance releases itself through its pool, or destroys its own object
 * when it has none, and then raises its callback.
 */
#include "presentation/pool.h"

namespace Stepdash {

void PoolInstance::Initialize(PoolBase* pool) { pool_ = pool; }

void PoolInstance::DestroyPoolInstance() {
  if (!canDestroy_) return;
  if (PoolBase* pool = pool_.Get()) {
    pool->DestroyPoolInstance(this);
  } else {
    engine::Destroy(gameObject());
  }
  if (onDestroyPoolInstance) onDestroyPoolInstance();
}

void PoolBase::DestroyPoolInstance(PoolInstance* instance) {
  if (!instance || !instance->CanDestroy()) return;
  engine::Transform* t = instance->transform();
  t->SetParent(transform(), false);
  t->SetLocalPosition(engine::Vector3::zero());
  // Without this mark `CreatePoolInstance` would take the stacked instance for one still in use
  // and skip it.
  instance->SetPoolInstanceIsDestroyed(true);
  instance->OnDestroy_Pool();
  instance->gameObject()->SetActive(false);
  Push(instance);
}

}  // namespace Stepdash
