// The harness's test program links the counting malloc, as the stepdash
// binary does, so the bench's allocationsPerFrame is checked here at the
// source: every way into the heap counts once, from any library.

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "harness/allocation_counter.h"

namespace harness_test {
namespace {

using harness::AllocationCounter;

// Kept where the optimiser cannot prove a block unused and drop the pair.
void* volatile sink = nullptr;

// Its alignment is above what plain operator new promises, so `new Wide` goes through the aligned
// overload, a separate way into the heap.
struct alignas(64) Wide {
  char bytes[64];
};

// Each function makes exactly one allocation and frees it before returning, so an expected count
// of 1 also shows that the free added nothing.
struct Case {
  const char* name;
  std::function<void()> allocateAndFree;
};

// The loop over these builds the whole list before the first Start, so the allocations of the
// vector and its functions stay out of the counts.
std::vector<Case> Cases() {
  return {
      {"malloc",
       [] {
         sink = std::malloc(24);
         std::free(sink);
       }},
      {"calloc",
       [] {
         sink = std::calloc(3, 8);
         std::free(sink);
       }},
      {"realloc of nothing",
       [] {
         sink = std::realloc(nullptr, 24);
         std::free(sink);
       }},
      {"reallocarray",
       [] {
         sink = reallocarray(nullptr, 3, 8);
         std::free(sink);
       }},
      {"aligned_alloc",
       [] {
         // The size is a multiple of the alignment, as C11 asked of aligned_alloc.
         sink = std::aligned_alloc(64, 128);
         std::free(sink);
       }},
      {"posix_memalign",
       [] {
         // The call writes through a plain void**, which the volatile sink cannot supply, so the
         // block passes through a local first.
         void* p = nullptr;
         ASSERT_EQ(posix_memalign(&p, 64, 100), 0);
         sink = p;
         std::free(p);
       }},
      {"memalign",
       [] {
         sink = memalign(32, 40);
         std::free(sink);
       }},
      {"valloc",
       [] {
         sink = valloc(100);
         std::free(sink);
       }},
      {"operator new",
       [] {
         sink = new int(7);
         delete static_cast<int*>(sink);
       }},
      {"aligned operator new",
       [] {
         sink = new Wide;
         delete static_cast<Wide*>(sink);
       }},
      {"nothrow operator new[]",
       [] {
         sink = new (std::nothrow) char[33];
         delete[] static_cast<char*>(sink);
       }},
      // Inside the C library, past any operator this program could replace.
      {"strdup",
       [] {
         sink = strdup("a text of the C library");
         std::free(sink);
       }},
      {"a string past its small buffer",
       [] {
         // A hundred characters do not fit inside the string object, so it takes one heap block
         // and frees it as the lambda returns, still before Stop.
         std::string s(100, 'x');
         sink = s.data();
       }},
  };
}

class MallocCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(STEPDASH_SANITIZE) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The skip returns from SetUp, so the assertion below is not reached and the test body does
    // not run.
    GTEST_SKIP() << "a sanitizer owns malloc in this build";
#endif
    // Everywhere else this program counts at malloc, as the stepdash binary does.
    ASSERT_EQ(AllocationCounter::CountingAt(), AllocationCounter::At::Malloc);
  }
};

TEST_F(MallocCounterTest, EveryWayIntoTheHeapCountsOnceFreeNever) {
  for (const Case& c : Cases()) {
    // Start has to begin again from zero, or the second case would already read 2.
    AllocationCounter::Start();
    c.allocateAndFree();
    AllocationCounter::Stop();
    EXPECT_EQ(AllocationCounter::Count(), 1u) << c.name;
    EXPECT_EQ(AllocationCounter::PhysicsLibraryCount(), 0u) << c.name;
  }
}

TEST_F(MallocCounterTest, PosixMemalignRefusesABadAlignmentAndCountsTheCall) {
  // Pointing p at itself gives it a known value that is not null, so a write by the refused call
  // would show.
  void* p = &p;
  AllocationCounter::Start();
  // 24 is a multiple of the pointer size but not a power of two, so the call fails. The error
  // comes back as the return value, and the attempt is still counted.
  const int status = posix_memalign(&p, 24, 100);
  AllocationCounter::Stop();
  EXPECT_EQ(status, EINVAL);
  EXPECT_EQ(p, &p) << "a refused call leaves the out pointer alone";
  EXPECT_EQ(AllocationCounter::Count(), 1u);
}

TEST_F(MallocCounterTest, ThePhysicsLibrarysAllocationCountsOnceAndAsItsOwn) {
  AllocationCounter::Start();
  // The block appears in both counts, so the physics library's share is part of the total and not
  // an addition to it.
  void* block = btAlignedAlloc(48, 16);
  btAlignedFree(block);
  AllocationCounter::Stop();
  EXPECT_EQ(AllocationCounter::Count(), 1u);
  EXPECT_EQ(AllocationCounter::PhysicsLibraryCount(), 1u);
}

TEST_F(MallocCounterTest, AnotherThreadsAllocationsStayOutOfTheCount) {
  // The thread itself is made before counting starts.
  std::vector<void*> blocks;
  // Room for all 100 pointers is taken here, so push_back does not allocate and the worker's only
  // heap calls in the loop are its mallocs.
  blocks.reserve(100);
  bool go = false;
  std::mutex m;
  std::condition_variable cv;
  std::thread worker([&] {
    std::unique_lock<std::mutex> lock(m);
    // The predicate covers a notify that comes before the worker waits: it then finds go already
    // true. Until then it holds back its mallocs, so none happens before Start.
    cv.wait(lock, [&] { return go; });
    for (int i = 0; i < 100; ++i) blocks.push_back(std::malloc(16));
  });
  AllocationCounter::Start();
  {
    std::lock_guard<std::mutex> lock(m);
    go = true;
  }
  cv.notify_one();
  // Joining before Stop puts all 100 mallocs inside the counting window; otherwise a count of 0
  // would prove nothing.
  worker.join();
  AllocationCounter::Stop();
  for (void* b : blocks) std::free(b);
  EXPECT_EQ(blocks.size(), 100u);
  EXPECT_EQ(AllocationCounter::Count(), 0u);
}

}  // namespace
}  // namespace harness_test
