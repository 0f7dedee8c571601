#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/assert.h"

namespace engine {

/// Base of everything that lives in a scene and can be referred to by handle.
/// Each live object owns a slot in a global table; destroying the object bumps
/// the slot's generation, so every handle to it reads empty from then on.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  /// False once Destroy marked the object, even before it is freed.
  bool IsAlive() const;

  /// Looks up a live object; null for a stale or empty handle. Inline:
  /// every handle read goes through it, thousands of times a frame.
  static Object* Lookup(uint32_t slot, uint32_t generation) {
    const HandleTable* t = table_;
    if (!t || slot >= t->slots.size()) return nullptr;
    const HandleSlot& s = t->slots[slot];
    return (s.alive && s.generation == generation) ? s.object : nullptr;
  }

 protected:
  /// Makes every handle to this object stale; called when it is marked destroyed.
  void Invalidate();

 private:
  struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool alive = false;
  };
  // Slot 0 is never handed out, so a zero handle always reads empty.
  struct HandleTable {
    std::vector<HandleSlot> slots = std::vector<HandleSlot>(1);
    std::vector<uint32_t> free;
  };
  // Made with the first object and never freed, so objects that outlive
  // the program's static data still find their slots.
  static inline HandleTable* table_ = nullptr;
  static HandleTable& Table();

  uint32_t slot_;
  uint32_t generation_;
};

/// Generation-checked handle. An all-zero handle means none; a handle to a
/// destroyed object reads empty, never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Lookup(slot_, generation_)); }
  T* operator->() const {
    T* object = Get();
    STEPDASH_ASSERT(object != nullptr, "an empty or stale Ref was dereferenced; test it first");
    return object;
  }
  T& operator*() const {
    T* object = Get();
    STEPDASH_ASSERT(object != nullptr, "an empty or stale Ref was dereferenced; test it first");
    return *object;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool operator==(const T* object) const { return Get() == object; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
