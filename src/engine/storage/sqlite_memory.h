#pragma once

#include <cstddef>

namespace engine {

/// SQLite's heap, recycled: every block SQLite frees goes back to a list of
/// blocks of its size class and the next request of that class takes it, so
/// once the store has saved a few values, saving a reward (its statement's
/// record, the journal's page list, the pages it touches) takes nothing from
/// the C library's allocator. Nothing of SQLite's durability changes: each
/// write is still its own synced transaction. Blocks past the largest class
/// come from and go back to the C library. Thread-safe (the analytics queue
/// writes from the service threads).
///
/// The sanitizer builds keep the C library's allocator for SQLite, so a
/// block of SQLite's read after it was freed is still caught.
class SqliteMemory {
 public:
  /// Hands SQLite the recycling allocator. Must come before SQLite starts
  /// (the store and the analytics queue call it before they open their
  /// files); later, or a second time, it does nothing. False when SQLite
  /// keeps the C library's allocator.
  static bool Install();
  /// The recycling allocator is SQLite's.
  static bool Installed();
  /// Blocks taken from the C library so far (each class's first ones, and
  /// the large ones): what the recycling did not save.
  static size_t SystemAllocations();
};

}  // namespace engine
