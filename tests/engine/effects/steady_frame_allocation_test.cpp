#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "support/engine_fixture.h"

// Counts heap allocations made on this thread while a window is open, so a
// test can show that steady frames of effects allocate nothing.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The whole plain set is replaced, so every allocation and release meets
// its partner (the sanitizer checks that they match).
namespace {
void* CountedAlloc(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
// Kept out of line: the compiler would otherwise pair the inlined free with
// the new expressions of the callers and warn about a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace engine;

class SteadyFrameAllocationTest : public testing_support::EngineTest {};

TEST_F(SteadyFrameAllocationTest, LoopingParticlesAndATrailAllocateNothingOnceWarm) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();

  GameObject* fx = GameObject::Create("Fountain");
  auto* fountain = fx->AddComponent<ParticleSystem>();
  fountain->rateOverTime = 50;
  fountain->startLifetime = 1;
  fountain->bursts = {ParticleBurst(0.5f, 10)};
  fountain->duration = 1;
  int born = 0;
  Subscription bornCount(fountain->onParticlesBorn, [&](ParticleSystem&, int n) { born += n; });

  GameObject* runner = GameObject::Create("Runner");
  auto* trail = runner->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  auto step = [&](int frame) {
    runner->transform()->SetPosition({std::sin(static_cast<float>(frame) * 0.1f) * 3, 0, 0});
    Engine::Frame(0.02f);
  };
  for (int i = 0; i < 200; ++i) step(i);
  ASSERT_GT(fountain->particleCount(), 40);
  ASSERT_GT(trail->positionCount(), 10);

  g_allocations = 0;
  g_counting = true;
  for (int i = 200; i < 400; ++i) step(i);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(born, 400);
}

}  // namespace
