#pragma once

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"

namespace engine {

/// The managers' one-instance slot. The holder claims it when created (or in
/// its OnAwake); a second copy warns and destroys its own object; the slot
/// reads empty once the holder is destroyed.
template <class T>
class Singleton {
 public:
  static T* instance() { return slot_.Get(); }

  /// True when `self` now holds the slot. Otherwise `self`'s object is
  /// destroyed, with the warning unless `silent`.
  static bool Claim(T* self, bool silent = false) {
    // The slot empties at each engine reset; registered at the first claim.
    static const bool registered = (StaticReset::Register(&ResetSlot), true);
    (void)registered;
    T* holder = slot_.Get();
    if (holder && holder != self) {
      if (!silent) Log::Warning("A singleton can only be instantiated once!");
      Destroy(self->gameObject());
      return false;
    }
    slot_ = Ref<T>(self);
    return true;
  }

  static void Release(T* self) {
    if (slot_.Get() == self) slot_.Reset();
  }

 private:
  static void ResetSlot() { slot_.Reset(); }

  static inline Ref<T> slot_;
};

}  // namespace engine
