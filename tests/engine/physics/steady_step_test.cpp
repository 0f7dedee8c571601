// A steady fixed step must not touch the heap.

#include "engine/core/main_loop.h"
#include "engine/physics/physics.h"
#include "harness/allocation_counter.h"
#include "jointed_figure.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using SteadyStepTest = PhysicsTest;

// Runs a tumbling figure, a trigger zone and a sliding box with a ray under it until the scene has
// warmed up, then counts heap allocations over 50 more frames and expects none.
TEST_F(SteadyStepTest, SteadyStepsWithContactsTriggersAndRaysAllocateNothing) {
  if (!harness::AllocationCounter::Installed()) GTEST_SKIP() << "the sanitizer owns the allocator";
  BuildStaircase(20);
  JointedFigure figure = BuildJointedFigure({0, 1.3f, 1.5f});
  BoxCollider* zone = StaticBox("zone", {0, -1, 4}, {3, 3, 3});
  zone->isTrigger = true;
  // Starts at z 8 and moves towards +z, so it never enters the zone, which ends at z 5.5; trigger
  // events there have to come from the figure.
  Rigidbody* runner = DynamicBox("runner", {0, 3, 8}, {0.4f, 0.4f, 0.4f});
  // A listener that only counts, so the test's own logging allocates nothing.
  struct Counter : Behaviour {
    int calls = 0;
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnCollisionStay(const Collision& c) override { calls += c.contacts.empty() ? 0 : 1; }
  };
  Counter* counter = runner->gameObject()->AddComponent<Counter>();
  Counter* zoneCounter = zone->gameObject()->AddComponent<Counter>();
  auto frame = [&] {
    // Keeps the vertical speed, so gravity and the steps still act on it, while the fixed forward
    // speed keeps it from coming to rest.
    runner->SetVelocity({0, runner->velocity().y, 0.5f});
    RaycastHit hit;
    Physics::Raycast(runner->position(), Vector3::down(), hit, 3);
    Frames(1);
  };
  for (int i = 0; i < 100; ++i) frame();  // everything in place, buffers grown
  harness::AllocationCounter::Start();
  for (int i = 0; i < 50; ++i) frame();
  harness::AllocationCounter::Stop();
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u);
  EXPECT_GT(counter->calls + zoneCounter->calls, 0) << "events were delivered meanwhile";
}

}  // namespace
}  // namespace physics_test
