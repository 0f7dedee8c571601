#include "harness/allocation_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

namespace harness {

struct PhysicsLibraryAllocations {
  static void Note() {
    if (AllocationCounter::counting_) ++AllocationCounter::physicsCount_;
  }
};

namespace {

// Bullet's containers allocate through its own hook, not operator new. Both
// the default hook and this one sit on malloc and free, so blocks made
// before the switch are freed alike after it. Where malloc counts, the
// block is counted there.
void* CountedBulletAlloc(size_t size) {
  if (AllocationCounter::CountingAt() != AllocationCounter::At::Malloc) AllocationCounter::Note();
  PhysicsLibraryAllocations::Note();
  return std::malloc(size == 0 ? 1 : size);
}

void BulletFree(void* p) { std::free(p); }

}  // namespace

void AllocationCounter::Start() {
  btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
  count_ = 0;
  physicsCount_ = 0;
  counting_ = true;
}

void AllocationCounter::Stop() {
  counting_ = false;
  btAlignedAllocSetCustom(nullptr, nullptr);
}

}  // namespace harness
