// The counting forms of malloc and its kin, linked into the stepdash binary
// (and the harness's own tests) as an object of their own. Defined in the
// executable, they take the place of the C library's for every library of
// the process: the standard library's operator new, the physics library,
// SDL, the font rasteriser, SQLite and the GL driver all allocate through
// them, so the count is what the heap really sees. Each forwards to the C
// library's own allocator under its internal name, so blocks from before the
// program's start and blocks made here are freed alike, and nothing here
// can call back into itself: the count is a thread-local increment on the
// executable's own thread-local storage, which never allocates.
//
// The sanitizer builds (address, thread) keep the sanitizer's allocator,
// which must see every block to check it.

#include "harness/allocation_counter.h"

#if !defined(STEPDASH_SANITIZE) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
}

namespace {

using harness::AllocationCounter;

const bool kInstalled = (AllocationCounter::MarkInstalled(AllocationCounter::At::Malloc), true);

bool IsPowerOfTwo(size_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

extern "C" {

void* malloc(size_t size) {
  AllocationCounter::Note();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  AllocationCounter::Note();
  return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  AllocationCounter::Note();
  return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) {
  AllocationCounter::Note();
  size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(p, bytes);
}

void free(void* p) { __libc_free(p); }

void* memalign(size_t alignment, size_t size) {
  AllocationCounter::Note();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  AllocationCounter::Note();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  AllocationCounter::Note();
  if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  // posix_memalign reports through its result and leaves errno alone.
  const int saved = errno;
  void* p = __libc_memalign(alignment, size);
  errno = saved;
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(size_t size) {
  AllocationCounter::Note();
  return __libc_valloc(size);
}

void* pvalloc(size_t size) {
  AllocationCounter::Note();
  return __libc_pvalloc(size);
}

}  // extern "C"

#endif
