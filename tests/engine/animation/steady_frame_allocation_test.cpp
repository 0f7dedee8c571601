#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "support/engine_fixture.h"

// Counts heap allocations while asked to, so a test can show that steady
// frames of animation allocate nothing.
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

struct CountingHook : StateMachineBehaviour {
  int* updates = nullptr;
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++*updates; }
};

class SteadyFrameAllocationTest : public testing_support::EngineTest {};

TEST_F(SteadyFrameAllocationTest, StatesTransitionsEventsHooksAndBindingsAllocateNothingOnceWarm) {
  int updates = 0;
  int steps = 0;
  auto walk = std::make_shared<AnimationClip>("Walk", true);
  walk->SetCurve("", "Transform", "localPosition.y", AnimationCurve::EaseInOut(0, 0, 0.5f, 1));
  walk->SetCurve("", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 0, 0.5f, 1));
  AnimationEvent footstep;
  footstep.time = 0.25f;
  footstep.functionName = "Footstep";
  walk->AddEvent(footstep);
  auto jump = std::make_shared<AnimationClip>("Jump");
  jump->SetCurve("", "Transform", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 0.3f, 45));

  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("jump", AnimatorControllerParameterType::Trigger);
  controller->AddParameter("speed", AnimatorControllerParameterType::Float);
  {
    AnimatorState& state = controller->AddState("Walk", walk);
    state.speedParameter = "speed";
    AnimatorStateTransition& t = state.AddTransition("Jump");
    t.AddCondition(AnimatorConditionMode::If, "jump");
    t.duration = 0.1f;
    state.AddBehaviour<CountingHook>([&updates](CountingHook& h) { h.updates = &updates; });
  }
  {
    AnimatorStateTransition& back = controller->AddState("Jump", jump).AddTransition("Walk");
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0.05f;
  }
  GameObject* go = GameObject::Create("Dancer");
  go->AddComponent<ui::CanvasGroup>();
  auto* animator = go->AddComponent<Animator>(controller);
  animator->AddEventHandler("Footstep", [&steps](const AnimationEvent&) { ++steps; });
  animator->SetFloat("speed", 1);

  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (i % 40 == 0) animator->SetTrigger("jump");
      Engine::Frame(0.02f);
    }
  };
  frames(200);
  g_allocations = 0;
  g_counting = true;
  frames(400);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(steps, 5);
  EXPECT_GT(updates, 100);
}

}  // namespace
