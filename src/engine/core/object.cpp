#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  bool alive = false;
};

// Slot 0 is never handed out, so a zero handle always reads empty.
struct SlotTable {
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[slot_];
  s.object = this;
  s.alive = true;
  generation_ = s.generation;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[slot_];
  if (s.alive) ++s.generation;
  s.object = nullptr;
  s.alive = false;
  t.free.push_back(slot_);
}

bool Object::IsAlive() const {
  const Slot& s = Table().slots[slot_];
  return s.alive && s.generation == generation_;
}

void Object::Invalidate() {
  Slot& s = Table().slots[slot_];
  if (s.alive && s.generation == generation_) {
    s.alive = false;
    ++s.generation;
  }
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  if (slot == 0) return nullptr;
  const SlotTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return (s.alive && s.generation == generation) ? s.object : nullptr;
}

}  // namespace engine
