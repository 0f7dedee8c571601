/*
 * Gives each object a table slot and makes its handles stale by raising the slot's generation.
 * Freed slots are reused, last freed first.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {

Object::HandleTable& Object::Table() {
  if (!table_) table_ = new HandleTable;
  return *table_;
}

Object::Object() {
  HandleTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  HandleSlot& s = t.slots[slot_];
  s.object = this;
  s.alive = true;
  generation_ = s.generation;
}

Object::~Object() {
  HandleTable& t = Table();
  HandleSlot& s = t.slots[slot_];
  // Invalidate has already raised the generation if it ran, so it rises once per object: a handle
  // holding 1 meets 2 either way.
  if (s.alive) ++s.generation;
  s.object = nullptr;
  s.alive = false;
  t.free.push_back(slot_);
}

bool Object::IsAlive() const {
  const HandleSlot& s = Table().slots[slot_];
  return s.alive && s.generation == generation_;
}

void Object::Invalidate() {
  HandleSlot& s = Table().slots[slot_];
  if (s.alive && s.generation == generation_) {
    s.alive = false;
    ++s.generation;
  }
}

}  // namespace engine
