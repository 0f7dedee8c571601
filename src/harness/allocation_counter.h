#pragma once

#include <cstdint>

namespace harness {

/// Counts the heap allocations (every form of `operator new`, aligned ones
/// included, and the physics library's own allocations through its
/// allocation hook) made on the thread that switched counting on, while it
/// is on: the bench command's figure and the steady-frame tests' "an idle
/// frame allocates nothing" both read it. Allocations of C libraries
/// straight through malloc (the font rasteriser's surfaces) are not seen.
/// The counting operators (allocation_operators.cpp) are linked into the
/// `stepdash` binary and every test program, never into the sanitizer
/// build, whose own operators must stay in place; there `Installed()` is
/// false and the count stays 0.
class AllocationCounter {
 public:
  /// The counting operators are linked into this program.
  static bool Installed() { return installed_; }
  /// Starts counting this thread's allocations from 0.
  static void Start();
  /// Stops counting; `Count()` keeps the total.
  static void Stop();
  static uint64_t Count() { return count_; }
  /// The part of `Count()` made by the physics library.
  static uint64_t PhysicsLibraryCount() { return physicsCount_; }

  /// Called by the counting operators for each allocation.
  static void Note() {
    if (counting_) ++count_;
  }
  /// Called once by the counting operators' file when the program starts.
  static void MarkInstalled() { installed_ = true; }

 private:
  // Thread-local, so allocations of worker threads (service answers) never
  // land in the main thread's frame.
  static inline thread_local bool counting_ = false;
  static inline thread_local uint64_t count_ = 0;
  static inline thread_local uint64_t physicsCount_ = 0;
  friend struct PhysicsLibraryAllocations;
  static inline bool installed_ = false;
};

}  // namespace harness
