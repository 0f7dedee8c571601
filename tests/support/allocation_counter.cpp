#include "support/allocation_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<long> count{0};

void* Counted(std::size_t size) {
  if (armed.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* BulletAlloc(size_t size) { return Counted(size); }
void BulletFree(void* p) { std::free(p); }

}  // namespace

namespace allocation_counter {

#if defined(__SANITIZE_ADDRESS__)
bool Available() { return false; }
#else
bool Available() { return true; }
#endif

void Arm(bool on) {
  // Bullet's containers allocate through its own hook, not operator new.
  if (on) btAlignedAllocSetCustom(BulletAlloc, BulletFree);
  armed = on;
  if (!on) btAlignedAllocSetCustom(nullptr, nullptr);
}

long Count() { return count.load(); }

}  // namespace allocation_counter

#if !defined(__SANITIZE_ADDRESS__)
// Replaced for every test program; both forward to malloc and free. The
// releases stay out of line so the compiler never pairs an inlined free with
// a caller's new expression (and warns about a mismatch).
void* operator new(std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
