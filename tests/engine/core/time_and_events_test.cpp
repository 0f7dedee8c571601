/*
 * Checks the parts of the engine that decide when code runs: scaled time and delayed calls, events
 * and their subscriptions, the reset of static state, singletons, and the queue that brings work
 * back from other threads. The time tests drive frames of a fixed length, so the expected counts
 * can be worked out by hand. The event tests change the list of handlers in the middle of a raise,
 * or let an event die before its subscription. Much of the state here belongs to the whole
 * process, so tests clear it, reset it or compare against an earlier count.
 */
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/singleton.h"
#include "engine/core/static_reset.h"
#include "support/engine_fixture.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Time;

namespace {

class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, DelayedCallFiresInScaledTimeAndNotWhilePaused) {
  auto* b = GameObject::Create("b")->AddComponent<Behaviour>();
  int fired = 0;
  b->Invoke("Ping", 0.1f, [&] { ++fired; });
  EXPECT_TRUE(b->IsInvoking("Ping"));
  Frames(4, 0.02f);  // 0.08 s
  EXPECT_EQ(fired, 0);
  // At scale 0 these 50 frames add nothing to the 0.08 s already counted. At half speed each 0.02
  // s frame adds 0.01 s, so the call comes due on the second one.
  Time::SetTimeScale(0);
  Frames(50, 0.02f);
  EXPECT_EQ(fired, 0);
  Time::SetTimeScale(0.5f);
  Frames(1, 0.02f);  // 0.09 s scaled
  EXPECT_EQ(fired, 0);
  Frames(1, 0.02f);  // 0.10 s scaled
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(b->IsInvoking("Ping"));
}

TEST_F(TimeTest, CancelAndRepeatAndOwnerDestroyed) {
  auto* b = GameObject::Create("b")->AddComponent<Behaviour>();
  int once = 0, repeated = 0;
  b->Invoke("Once", 0.05f, [&] { ++once; });
  // A delay of zero still waits for the first frame. Ticks then fall at 0.02, 0.12, 0.22, 0.32,
  // 0.42 and 0.52 s, which makes six.
  b->InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++repeated; });
  b->CancelInvoke("Once");
  Frames(26, 0.02f);  // 0.52 s: ticks at 0.02 (first frame), then every 0.1 s
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeated, 6);
  engine::Destroy(b->gameObject());
  // Another 0.4 s would bring four more ticks if the repeating call outlived its owner.
  Frames(20, 0.02f);
  EXPECT_EQ(repeated, 6);
}

TEST_F(TimeTest, FixedStepsFollowScaledTimeAndAreCapped) {
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside a fixed step, deltaTime reads the length of the step, not the 1/60 s of the frame
      // around it.
      EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
    }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Frames(60, 1.0f / 60.0f);  // one second
  // Fifty steps in one second means 0.02 s a step. With 60 frames to share them, some frames run
  // no step at all.
  EXPECT_EQ(c->steps, 50);
  c->steps = 0;
  // Five seconds would call for 250 steps at 0.02 s each; the cap cuts that down and the rest is
  // not made up in this frame.
  engine::Engine::Frame(5.0f);  // a stall is not caught up
  EXPECT_LE(c->steps, Time::kMaxFixedStepsPerFrame);
}

TEST_F(TimeTest, ManualClockDrivesRealtime) {
  engine::ManualClock clock;
  Time::SetClock(&clock);
  clock.Advance(12.5);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 12.5);
  // The clock is a local that Time reads through a pointer, so it has to be taken out before it
  // goes out of scope.
  Time::SetClock(nullptr);
}

TEST_F(TimeTest, TheDateMovesWithTheScriptedClockFromItsStartupDate) {
  engine::ManualClock clock;
  Time::SetClock(&clock);
  Time::SetStartupDate(1000000);
  clock.Advance(86400);
  EXPECT_DOUBLE_EQ(Time::dateNow(), 1000000 + 86400.0);
  // Without a fixed date it is the system's: well past 2020.
  Time::Reset();
  EXPECT_GT(Time::dateNow(), 1577836800.0);
  Time::SetClock(nullptr);
}

// In the first raise, the first handler removes the second before its turn, and the third removes
// itself and adds a late one that does not run yet. The second raise therefore reaches first and
// late, the two that remain.
TEST(EventTest, UnsubscribeFromInsideRaiseIsSafe) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  // Captured by reference, so the handler sees the real token at raise time although it is
  // assigned only after the handler is subscribed.
  engine::Event<int>::Token second = 0;
  event.Subscribe([&](int v) {
    calls.push_back("first" + std::to_string(v));
    event.Unsubscribe(second);  // remove a later handler mid-raise
  });
  second = event.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
  engine::Event<int>::Token self = 0;
  self = event.Subscribe([&](int v) {
    calls.push_back("self" + std::to_string(v));
    event.Unsubscribe(self);
    // Subscribing during a raise is fine too; the new handler waits for the next raise.
    event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "self1", "first2", "late2"}));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, SubscriptionUnsubscribesWhenItGoes) {
  engine::Event<> event;
  int calls = 0;
  {
    engine::Subscription s(event, [&] { ++calls; });
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventLetsGoHarmlessly) {
  // The new event takes the dead one's place in memory and hands out the
  // same first token: letting go of the old subscription must not remove
  // the new event's handler.
  std::optional<engine::Event<>> event;
  event.emplace();
  int oldCalls = 0;
  engine::Subscription old(*event, [&] { ++oldCalls; });
  EXPECT_TRUE(old);
  // Destroying the event empties the subscription, so it has nothing left to remove when it is let
  // go below.
  event.reset();
  EXPECT_FALSE(old);
  event.emplace();
  int newCalls = 0;
  event->Subscribe([&] { ++newCalls; });
  old.Reset();
  event->Raise();
  EXPECT_EQ(newCalls, 1);
  EXPECT_EQ(oldCalls, 0);
}

TEST(EventTest, MovedSubscriptionKeepsOneHandlerAndAssigningReleasesTheOld) {
  engine::Event<> first;
  engine::Event<> second;
  int firstCalls = 0, secondCalls = 0;
  engine::Subscription held(first, [&] { ++firstCalls; });
  engine::Subscription moved(std::move(held));
  EXPECT_FALSE(held);
  held.Reset();  // the moved-from one owns nothing any more
  first.Raise();
  EXPECT_EQ(firstCalls, 1);
  // Assigning over a live subscription removes its handler from the first event before taking on
  // the second event's, so the next raise of the first event calls nobody.
  moved = engine::Subscription(second, [&] { ++secondCalls; });
  first.Raise();
  second.Raise();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(first.Count(), 0u);
}

// The reset is registered as a plain function, which cannot capture a local, so the count is kept
// at namespace scope.
int staticResetRuns = 0;
void CountStaticReset() { ++staticResetRuns; }

TEST(StaticResetTest, EngineResetClearsStaticEventsAndRunsEachResetOnce) {
  // The event outlives the test but its handler refers to a local, so the reset below also keeps a
  // dangling reference from being left behind.
  static engine::StaticEvent<int> event;
  int calls = 0;
  event.Subscribe([&](int) { ++calls; });
  engine::StaticReset::Register(&CountStaticReset);
  engine::StaticReset::Register(&CountStaticReset);
  // Compared as a difference, because a repeated run in the same process starts with a count above
  // zero.
  const int runsBefore = staticResetRuns;
  // A static event that went away before the reset is no longer in the list.
  std::optional<engine::StaticEvent<>> gone;
  gone.emplace();
  gone.reset();
  testing_support::ResetEngine();
  EXPECT_EQ(staticResetRuns, runsBefore + 1);
  event.Raise(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(event.Count(), 0u);
}

class SingletonTest : public testing_support::EngineTest {};

// Claiming in Awake and releasing in OnDestroy ties the instance to the life of the object. A copy
// that claims while another holds the place loses its whole object.
struct Manager : Behaviour {
  void Awake() override { engine::Singleton<Manager>::Claim(this); }
  void OnDestroy() override { engine::Singleton<Manager>::Release(this); }
};

TEST_F(SingletonTest, SecondCopyWarnsAndDestroysItsObject) {
  engine::ScopedLogCapture log;
  auto* first = GameObject::Create("first")->AddComponent<Manager>();
  auto* secondObject = GameObject::Create("second");
  // Taken while the object is alive, because the second Awake runs inside AddComponent and the
  // object is already marked destroyed when that returns.
  engine::Ref<GameObject> secondHandle(secondObject);
  secondObject->AddComponent<Manager>();
  EXPECT_EQ(engine::Singleton<Manager>::instance(), first);
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"), 1);
  engine::Destroy(first->gameObject());
  EXPECT_EQ(engine::Singleton<Manager>::instance(), nullptr);
}

TEST(MainThreadQueueTest, CallsFromWorkersRunOnDrainInOrder) {
  // The queue is shared by the whole process, so calls left by an earlier test are dropped first.
  engine::MainThreadQueue::Clear();
  std::vector<int> order;
  std::thread worker([&] {
    // The loop counter is copied because the calls run after the loop has ended. The vector needs
    // no lock: the worker only posts, and the calls that write to it run in Drain on this thread.
    for (int i = 0; i < 3; ++i) engine::MainThreadQueue::Post([&order, i] { order.push_back(i); });
  });
  // Joining first means all three calls are queued, so an empty vector shows that posting runs
  // nothing by itself.
  worker.join();
  EXPECT_TRUE(order.empty());
  engine::MainThreadQueue::Drain();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

}  // namespace

namespace {

// The exception passes through Raise to the caller. The event must still leave its raising state,
// or the removal and the new handler would wait for an end that never comes.
TEST(EventTest, ThrowingHandlerLeavesTheEventUsable) {
  engine::Event<> event;
  int calls = 0;
  auto thrower = event.Subscribe([] { throw std::runtime_error("boom"); });
  EXPECT_THROW(event.Raise(), std::runtime_error);
  // Removal after a failed raise takes effect: the event is not stuck mid-raise.
  event.Unsubscribe(thrower);
  event.Subscribe([&] { ++calls; });
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
