#pragma once

#include <cstdint>

namespace harness {

/// Counts the heap allocations made on the thread that switched counting
/// on, while it is on: the bench command's figure and the steady-frame
/// tests' "an idle frame allocates nothing" both read it. Where it counts
/// depends on what the program links:
/// - the `stepdash` binary (and the harness's tests) link the counting
///   malloc (malloc_counter.cpp): every call of malloc, calloc, realloc,
///   reallocarray, posix_memalign, aligned_alloc, memalign, valloc and
///   pvalloc of any library of the process, operator new included;
/// - the other test programs link the counting operators
///   (allocation_operators.cpp): every form of `operator new`, aligned
///   ones included; allocations of C libraries straight through malloc
///   (the font rasteriser's surfaces) are not seen there.
/// Both also count the physics library's own allocations through its hook,
/// apart as `PhysicsLibraryCount()`. Neither is linked into the sanitizer
/// build, whose own allocator must stay in place; there `Installed()` is
/// false and the count stays 0.
class AllocationCounter {
 public:
  /// Where the counting sits.
  enum class At { None, Operators, Malloc };

  /// A counting allocator is linked into this program.
  static bool Installed() { return at_ != At::None; }
  static At CountingAt() { return at_; }
  /// Starts counting this thread's allocations from 0.
  static void Start();
  /// Stops counting; `Count()` keeps the total.
  static void Stop();
  static uint64_t Count() { return count_; }
  /// The part of `Count()` made by the physics library.
  static uint64_t PhysicsLibraryCount() { return physicsCount_; }

  /// Called by the counting allocator for each allocation.
  static void Note() {
    if (counting_) ++count_;
  }
  /// Called once by the counting allocator's file when the program starts;
  /// malloc, which sees operator new too, wins over the operators.
  static void MarkInstalled(At at) {
    if (at > at_) at_ = at;
  }

 private:
  // Thread-local, so allocations of worker threads (service answers) never
  // land in the main thread's frame.
  static inline thread_local bool counting_ = false;
  static inline thread_local uint64_t count_ = 0;
  static inline thread_local uint64_t physicsCount_ = 0;
  friend struct PhysicsLibraryAllocations;
  static inline At at_ = At::None;
};

}  // namespace harness
