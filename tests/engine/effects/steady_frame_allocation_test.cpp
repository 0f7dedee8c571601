/*
 * Warms up a looping fountain and a moving trail for 200 frames, then counts heap allocations over
 * the next 200 and expects none.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "harness/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class SteadyFrameAllocationTest : public testing_support::EngineTest {};

TEST_F(SteadyFrameAllocationTest, LoopingParticlesAndATrailAllocateNothingOnceWarm) {
  if (!harness::AllocationCounter::Installed()) GTEST_SKIP() << "the sanitizer owns the allocator";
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
  // The callback writes to born by reference, so born is declared first and outlives the
  // subscription.
  Subscription bornCount(fountain->onParticlesBorn, [&](ParticleSystem&, int n) { born += n; });

  GameObject* runner = GameObject::Create("Runner");
  auto* trail = runner->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  auto step = [&](int frame) {
    runner->transform()->SetPosition({std::sin(static_cast<float>(frame) * 0.1f) * 3, 0, 0});
    Engine::Frame(0.02f);
  };
  // Four seconds cover several particle lifetimes of 1 s and trail times of 0.5 s, so buffers have
  // reached their working size before counting starts.
  for (int i = 0; i < 200; ++i) step(i);
  ASSERT_GT(fountain->particleCount(), 40);
  ASSERT_GT(trail->positionCount(), 10);

  harness::AllocationCounter::Start();
  for (int i = 200; i < 400; ++i) step(i);
  harness::AllocationCounter::Stop();
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u);
  // About 60 particles are born per second, some 240 during warm-up. Passing 400 therefore proves
  // that births went on while allocations were counted.
  EXPECT_GT(born, 400);
}

}  // namespace
