/*
 * Gives SQLite an allocator that sorts blocks into size classes and keeps freed ones on a linked
 * list per class. A header before each block records its class, which is how Free, Size and
 * Reallocate know what they were handed. Install registers these functions once, before SQLite
 * starts; one mutex guards the lists, while the counter and the installed flag are atomics.
 */
#include "engine/storage/sqlite_memory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// Classes of 16, 24, 32, 48, 64, ... bytes up to 64 KiB: a page of the
// store (4 KiB and SQLite's few words about it) wastes a third at most.
constexpr int kClassCount = 25;
constexpr uint32_t kLarge = UINT32_MAX;

// Even k doubles from 16 and odd k from 24: k = 3 gives 24 << 1 = 48, and k = 24 gives 16 << 12 =
// 65536.
constexpr size_t ClassBytes(int k) { return (k % 2 == 0 ? size_t{16} : size_t{24}) << (k / 2); }

constexpr size_t kLargestClass = ClassBytes(kClassCount - 1);

// The smallest class that fits: 4100 bytes passes 4096 (k = 16) and lands in 6144 (k = 17). Past
// 64 KiB it returns kClassCount, which is no valid index.
int ClassOf(size_t bytes) {
  int k = 0;
  while (k < kClassCount && ClassBytes(k) < bytes) ++k;
  return k;
}

// Before each block, keeping the block 16-byte aligned as malloc's are.
struct alignas(16) Header {
  uint32_t sizeClass;
  uint64_t bytes;
};
static_assert(sizeof(Header) == 16);

// The link is written into the freed block's own bytes; even the 16-byte class has room for a
// pointer.
struct FreeBlock {
  FreeBlock* next;
};

struct Heap {
  std::mutex mutex;
  std::array<FreeBlock*, kClassCount> free{};
  std::atomic<size_t> systemAllocations{0};
  std::atomic<bool> installed{false};
};

Heap& TheHeap() {
  static Heap heap;
  return heap;
}

Header* HeaderOf(void* p) { return static_cast<Header*>(p) - 1; }

size_t SizeOf(void* p) {
  const Header* header = HeaderOf(p);
  return header->sizeClass == kLarge ? header->bytes
                                     : ClassBytes(static_cast<int>(header->sizeClass));
}

void* Allocate(int requested) {
  if (requested <= 0) return nullptr;
  const auto bytes = static_cast<size_t>(requested);
  Heap& heap = TheHeap();
  const int k = ClassOf(bytes);
  if (k < kClassCount) {
    std::lock_guard lock(heap.mutex);
    if (FreeBlock* block = heap.free[static_cast<size_t>(k)]) {
      heap.free[static_cast<size_t>(k)] = block->next;
      return block;
    }
  }
  // The whole class size is taken, not just the request, because the block may later serve any
  // request of its class.
  const size_t payload = k < kClassCount ? ClassBytes(k) : bytes;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + payload));
  if (!header) return nullptr;
  heap.systemAllocations.fetch_add(1, std::memory_order_relaxed);
  header->sizeClass = k < kClassCount ? static_cast<uint32_t>(k) : kLarge;
  header->bytes = payload;
  return header + 1;
}

// Only large blocks return to the C library. The others are pushed on their class's list and stay
// with the process, so memory held follows the peak use of each class.
void Free(void* p) {
  if (!p) return;
  Header* header = HeaderOf(p);
  if (header->sizeClass == kLarge) {
    std::free(header);
    return;
  }
  Heap& heap = TheHeap();
  std::lock_guard lock(heap.mutex);
  auto* block = static_cast<FreeBlock*>(p);
  block->next = heap.free[header->sizeClass];
  heap.free[header->sizeClass] = block;
}

// Shrinking can move a block too: going from 100 bytes (class 128) to 40 (class 48) allocates anew
// and copies 40 bytes.
void* Reallocate(void* p, int requested) {
  if (!p) return Allocate(requested);
  if (requested <= 0) {
    Free(p);
    return nullptr;
  }
  const auto bytes = static_cast<size_t>(requested);
  const Header* header = HeaderOf(p);
  // Still its class: the block stays.
  if (header->sizeClass != kLarge && ClassOf(bytes) == static_cast<int>(header->sizeClass))
    return p;
  void* moved = Allocate(requested);
  // The old block is left untouched on failure, as SQLite expects of a realloc.
  if (!moved) return nullptr;
  std::memcpy(moved, p, std::min(SizeOf(p), bytes));
  Free(p);
  return moved;
}

// Reports the capacity, not the request: a block asked for with 20 bytes answers 24.
int Size(void* p) { return p ? static_cast<int>(SizeOf(p)) : 0; }

int Roundup(int requested) {
  if (requested <= 0) return requested;
  const auto bytes = static_cast<size_t>(requested);
  // Large sizes round up to a multiple of 8: 70001 becomes 70008.
  if (bytes > kLargestClass) return static_cast<int>((bytes + 7) & ~size_t{7});
  return static_cast<int>(ClassBytes(ClassOf(bytes)));
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

#if defined(STEPDASH_SANITIZE) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

}  // namespace

bool SqliteMemory::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!kRecycle) return;
    static const sqlite3_mem_methods methods{&Allocate, &Free, &Reallocate, &Size,
                                             &Roundup,  &Init, &Shutdown,   nullptr};
    const int rc = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    if (rc != SQLITE_OK) {
      Log::Warning(
          "SqliteMemory : Install : SQLite had started already; it keeps the C library's "
          "allocator");
      return;
    }
    // Set only once SQLite has accepted the methods, so Installed stays false on both early
    // returns.
    TheHeap().installed = true;
  });
  return Installed();
}

bool SqliteMemory::Installed() { return TheHeap().installed; }

size_t SqliteMemory::SystemAllocations() { return TheHeap().systemAllocations; }

}  // namespace engine
