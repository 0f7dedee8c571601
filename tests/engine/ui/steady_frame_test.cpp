#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ui/text.h"
#include "ui_fixture.h"

// Counts heap allocations while a test asks for it.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Out of line, so the compiler does not pair the malloc and free through the
// replaced operators.
[[gnu::noinline]] void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

// Every plain form goes through the pair above, so each free matches its malloc.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

using engine::Vector2;
using namespace engine::ui;

TEST_F(UiTest, SteadyFrameWithAHeldFingerAllocatesNothing) {
  engine::GameObject* canvas = MakeCanvas();
  canvas->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    Button* b = MakeButton("Row", canvas, {0, -300.0f + 60 * i}, {300, 50}, &clicks);
    engine::GameObject* label = MakeElement("Label", b->gameObject(), {}, {280, 40});
    label->AddComponent<Text>()->text = "Row " + std::to_string(i);
  }
  engine::VirtualFinger finger;
  finger.Down(Centre());
  Frames(5);  // warm up: buffers grow, glyphs are drawn
  std::vector<const DrawList*> lists;
  Ui().CollectDrawLists(lists);
  allocations = 0;
  counting = true;
  Frames(10);
  Ui().CollectDrawLists(lists);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0]->quads.size(), 20u);
}
