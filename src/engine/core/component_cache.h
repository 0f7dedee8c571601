#pragma once

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

/// One component lookup remembered: the answer of `GetComponent<T>` (or
/// `GetComponentInParent<T>`) on the object last asked about, kept while no
/// component anywhere was added or destroyed (and, for the parent lookup, no
/// object changed its parent). A per-frame caller that keeps asking about
/// the same object pays one comparison instead of a cast per component;
/// asking about another object looks again.
///
/// The object last asked about is compared by address only: while the
/// stamps hold, no object was freed, so no new one can stand at that address.
template <class T>
class ComponentCache {
 public:
  /// `object->GetComponent<T>()`; null for no object.
  T* Get(const GameObject* object) {
    if (!object) return nullptr;
    const uint64_t components = GameObject::componentsStamp();
    if (object != object_ || components != components_ || parents_ != 0) {
      object_ = object;
      components_ = components;
      parents_ = 0;
      found_ = object->GetComponent<T>();
    }
    return found_;
  }

  /// `object->GetComponentInParent<T>()`; null for no object.
  T* GetInParent(const GameObject* object) {
    if (!object) return nullptr;
    const uint64_t components = GameObject::componentsStamp();
    const uint64_t parents = Transform::parentsStamp();
    if (object != object_ || components != components_ || parents != parents_) {
      object_ = object;
      components_ = components;
      parents_ = parents;
      found_ = object->GetComponentInParent<T>();
    }
    return found_;
  }

 private:
  const GameObject* object_ = nullptr;
  uint64_t components_ = 0;
  // 0 for an answer of Get, which no parent changes.
  uint64_t parents_ = 0;
  T* found_ = nullptr;
};

}  // namespace engine
