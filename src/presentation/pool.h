#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace Stepdash {

class PoolBase;

/// On every pooled object: knows its pool and whether it waits in it.
/// Giving it back (`DestroyPoolInstance`) returns it to its pool, or destroys
/// an object that came from no pool.
class PoolInstance : public engine::Behaviour {
 public:
  /// Called after the instance has been given back (also when it already
  /// waited in its pool, which ignores that second release).
  std::function<void()> onDestroyPoolInstance;

  bool IsPooled() const { return static_cast<bool>(pool_); }
  /// It may be given back: not a pool's model, and not waiting already.
  bool CanDestroy() const { return canDestroy_ && !destroyed_; }
  void SetCanDestroy(bool canDestroy) { canDestroy_ = canDestroy; }
  /// It waits in its pool.
  bool PoolInstanceIsDestroyed() const { return destroyed_; }
  void SetPoolInstanceIsDestroyed(bool destroyed) { destroyed_ = destroyed; }

  /// A hook for instances to reset themselves as they go back.
  virtual void OnDestroy_Pool() {}
  /// Called once by the pool that made it, while it waits unwoken: the place
  /// to make ahead what its first hand-out in a race would allocate.
  virtual void OnMade() {}
  /// Gives the instance back to its pool (or destroys a pool-less object).
  virtual void DestroyPoolInstance();
  void Initialize(PoolBase* pool);

 private:
  bool canDestroy_ = true;
  bool destroyed_ = false;
  engine::Ref<PoolBase> pool_;
};

/// The part of every pool that takes instances back.
class PoolBase : public engine::Behaviour {
 public:
  /// Puts `instance` back on the stack, inactive, under the pool; nothing
  /// for a model or an instance already waiting.
  virtual void DestroyPoolInstance(PoolInstance* instance);

 protected:
  /// Where the instance goes once it is back under the pool.
  virtual void Push(PoolInstance* instance) = 0;
};

/// A pool of objects made from one template: `size` copies are made when the
/// pool wakes and wait inactive under it; handing one out and taking it
/// back only re-parent, switch on and switch off, so a burst of sparks on
/// every push costs no object made or destroyed in the race. `T` is the kind
/// of PoolInstance the template's root carries.
///
/// The template builds objects rather than being one, so the pool's `model`
/// is also made once and kept, inactive and never handed out, as the pool's
/// own copy of the template.
template <class T>
class Pool : public PoolBase {
 public:
  /// The template of the pooled objects (its root must carry a `T`).
  engine::Template model;
  /// Where handed-out instances are re-parented; empty leaves them under the pool.
  engine::Ref<engine::Transform> root;
  /// Instances made when the pool wakes; grows by one for every instance
  /// made because the stack was empty.
  int size = 0;

  /// An instance, switched on: the last one given back, or a new one (also
  /// when the stack's top is somehow still in use: that one is left to its
  /// user, with an error). Null (with a warning) when the template makes no `T`.
  T* CreatePoolInstance();
  /// The pool's kept model, null when the template makes no `T`.
  T* Model() const { return model_.Get(); }
  /// Instances waiting on the stack.
  int WaitingCount() const { return static_cast<int>(destroyed_.size()); }

  void Awake() override;

 protected:
  void Push(PoolInstance* instance) override;

 private:
  // A copy of the template, inactive under the pool, bound to it.
  T* Make();

  engine::Ref<T> model_;
  std::vector<engine::Ref<T>> destroyed_;
};

template <class T>
T* Pool<T>::Make() {
  engine::Template inactive{model.name, [build = model.build](engine::GameObject& object) {
                              if (build) build(object);
                              // Switched off before anything wakes: a copy
                              // waits in the pool without having played.
                              object.SetActive(false);
                            }};
  engine::GameObject* object = engine::Instantiate(inactive, transform());
  T* instance = object->GetComponent<T>();
  if (!instance) {
    engine::Log::Warning("Pool : CreatePoolInstance : the template '" + model.name +
                         "' makes no pooled instance");
    engine::DestroyImmediate(object);
    return nullptr;
  }
  instance->Initialize(this);
  instance->OnMade();
  return instance;
}

template <class T>
void Pool<T>::Awake() {
  if (!model) {
    engine::Log::Warning("Pool : Awake : '" + gameObject()->name() + "' has no template");
    return;
  }
  if (T* kept = Make()) {
    kept->SetCanDestroy(false);
    kept->SetPoolInstanceIsDestroyed(true);
    model_ = kept;
  }
  destroyed_.reserve(static_cast<size_t>(std::max(size, 0)) + 4);
  for (int i = 0; i < size; ++i) {
    if (T* instance = Make()) DestroyPoolInstance(instance);
  }
}

template <class T>
void Pool<T>::Push(PoolInstance* instance) {
  if (T* typed = dynamic_cast<T*>(instance)) destroyed_.emplace_back(typed);
}

template <class T>
T* Pool<T>::CreatePoolInstance() {
  T* instance = nullptr;
  // An instance destroyed from outside (its object gone with a reload of
  // its parent) is no longer on offer, and one still in use stays with its
  // user: handed to a second one, two bursts would fight over one object.
  while (!instance && !destroyed_.empty()) {
    instance = destroyed_.back().Get();
    destroyed_.pop_back();
    if (instance && !instance->PoolInstanceIsDestroyed()) {
      engine::Log::Error("Pop an active object : " + instance->gameObject()->name());
      instance = nullptr;
    }
  }
  if (!instance) {
    if (!model) return nullptr;
    instance = Make();
    if (!instance) return nullptr;
    ++size;
  }
  instance->SetPoolInstanceIsDestroyed(false);
  instance->gameObject()->SetActive(true);
  if (engine::Transform* parent = root.Get()) instance->transform()->SetParent(parent, false);
  return instance;
}

}  // namespace Stepdash
