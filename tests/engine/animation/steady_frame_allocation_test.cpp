/*
 * Runs an animated object for 200 frames to warm up, then counts heap allocations over 400 more
 * and expects none. A looping walk clip with an event and two curve bindings alternates with a
 * jump clip, so the measured stretch covers blends, triggers, callbacks and hooks together. The
 * order matters: counting starts after the warm-up and stops before the checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "harness/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

struct CountingHook : StateMachineBehaviour {
  // Must be set before the first state update, since the hook dereferences it unchecked; the
  // AddBehaviour initializer below does so.
  int* updates = nullptr;
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++*updates; }
};

class SteadyFrameAllocationTest : public testing_support::EngineTest {};

TEST_F(SteadyFrameAllocationTest, StatesTransitionsEventsHooksAndBindingsAllocateNothingOnceWarm) {
  if (!harness::AllocationCounter::Installed()) GTEST_SKIP() << "the sanitizer owns the allocator";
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
    // The target is given by name, as the Jump state is added further down.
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
      // Triggers come 40 * 0.02 = 0.8 s apart, longer than the 0.3 s jump and its blends. As 200
      // is a multiple of 40, the spacing stays even across the two calls.
      if (i % 40 == 0) animator->SetTrigger("jump");
      Engine::Frame(0.02f);
    }
  };
  frames(200);
  harness::AllocationCounter::Start();
  frames(400);
  harness::AllocationCounter::Stop();
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u);
  // Both counters include the warm-up; they show that events and hooks really ran, so a zero count
  // cannot come from an idle animator.
  EXPECT_GT(steps, 5);
  EXPECT_GT(updates, 100);
}

}  // namespace
