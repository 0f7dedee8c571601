/*
 * Steps an engine without a window frame by frame and checks how many particles live, which play
 * state is reported, and what geometry the renderer builds. The tests set up a ParticleSystem,
 * advance it through Engine::Frame or the fixture's Frames, then read its counters, its particles
 * or the mesh. The exact counts depend on the fixed 0.02 s step, since an expected number is
 * emission rate or burst times against simulated seconds. MakeBurst supplies the repeatable
 * one-shot effect that several tests adjust before the first frame.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_effects_system.h"
#include "engine/render/particle_system_renderer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  // A one-shot burst of `count` particles living `lifetime` seconds.
  static ParticleSystem* MakeBurst(GameObject* go, int count, float lifetime) {
    // Adding the component to an active object starts it playing at once, so the fields below are
    // set on a running system. That works because the particles appear in a later frame, not in
    // this call.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    // With no steady rate the burst is the sole source, so tests can expect exactly count
    // particles.
    ps->rateOverTime = 0;
    ps->startLifetime = lifetime;
    ps->bursts = {ParticleBurst(0, count)};
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 42;
    return ps;
  }

  // The tag matters as much as the component: the particle renderer builds its quads for the main
  // camera.
  static Camera* MakeMainCamera(const Vector3& position) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    return go->AddComponent<Camera>();
  }
};

TEST_F(ParticleSystemTest, ABurstOfThirtyLivesItsLifetimeThenTheFinishedEffectDestroysItsObject) {
  GameObject* go = GameObject::Create("Boost Burst");
  ParticleSystem* ps = MakeBurst(go, 30, 1.0f);
  ps->stopAction = ParticleSystemStopAction::Destroy;
  ps->Play();
  // The finished effect destroys the object, after which go and ps dangle. The Ref turns false
  // instead, so it is the one thing asked at the end.
  const Ref<GameObject> handle(go);

  Engine::Frame(0.02f);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isPlaying());
  Frames(40, 0.02f);  // 0.82 s: still alive, no longer emitting
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(handle);
  Frames(15, 0.02f);  // 1.12 s
  EXPECT_FALSE(handle);
}

TEST_F(ParticleSystemTest, ThePlayOnAwakeFlagPlaysWhenSwitchedOnAndSwitchingOffClears) {
  GameObject* go = GameObject::Create("Sparkles");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // designer default: plays on awake
  ps->rateOverTime = 50;
  Frames(10, 0.02f);
  EXPECT_GT(ps->particleCount(), 0);
  // Deactivating drops the living particles immediately, with no frame in between.
  go->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  GameObject* quiet = GameObject::Create("Quiet");
  // The object is inactive while the component is added, so playOnAwake can be cleared before the
  // system wakes. On an active object it would already be playing, as the first half shows.
  quiet->SetActive(false);
  auto* idle = quiet->AddComponent<ParticleSystem>();
  idle->playOnAwake = false;
  quiet->SetActive(true);
  Frames(10, 0.02f);
  EXPECT_FALSE(idle->isPlaying());
  EXPECT_EQ(idle->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RateBurstCyclesAndLoopsEmitTheExpectedCounts) {
  struct Case {
    const char* name;
    float rate;
    ParticleBurst burst;
    bool looping;
    float seconds;
    int expected;
    float startDelay = 0;
  };
  // Bursts fall at 0.1, 0.3 and 0.5 s, five particles each, which makes 15 in one pass.
  ParticleBurst cycles(0.1f, 5);
  cycles.cycleCount = 3;
  cycles.repeatInterval = 0.2f;
  ParticleBurst ranged(0, 4);
  ranged.maxCount = 4;
  // Duration is 1 s for every case. Looping for 2.7 s passes a burst at 0.5, 1.5 and 2.5 s, so 3 x
  // 7 = 21. The three cycles over 2.6 s run three times, the last at 2.5 s, so 9 x 5 = 45. A start
  // delay shifts the whole timeline: 20 per second for 1.0 - 0.5 s gives 10.
  const Case cases[] = {
      {"rate only, one loop", 20, ParticleBurst(0, 0), false, 1.5f, 20},
      {"three cycles", 0, cycles, false, 1.5f, 15},
      {"burst again each loop", 0, ParticleBurst(0.5f, 7), true, 2.7f, 21},
      {"cycles each loop", 0, cycles, true, 2.6f, 45},
      {"delayed burst, too early", 0, ParticleBurst(0, 7), false, 0.4f, 0, 0.5f},
      {"delayed burst, in time", 0, ParticleBurst(0, 7), false, 0.6f, 7, 0.5f},
      {"delayed rate", 20, ParticleBurst(0, 0), false, 1.0f, 10, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty engine, so effects of earlier cases do not keep running
    // beside it.
    Engine::Reset();
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 1;
    ps->looping = c.looping;
    ps->rateOverTime = c.rate;
    // Far longer than any case runs, so nothing dies and the living count equals the total
    // emitted.
    ps->startLifetime = 100;
    ps->bursts = {c.burst};
    ps->startDelay = c.startDelay;
    ps->Play();
    // Adding 0.5 rounds to the nearest frame. A float quotient that lands just under 75 would
    // otherwise be cut to 74.
    const int frames = static_cast<int>(c.seconds / 0.02f + 0.5f);
    Frames(frames, 0.02f);
    EXPECT_EQ(ps->particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, StopPauseClearAndTheParticleCap) {
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->rateOverTime = 100;
  ps->startLifetime = 0.5f;
  // Uncapped, 100 per second living 0.5 s would settle near 50 particles, so the cap of 20 is what
  // limits the count.
  ps->maxParticles = 20;
  Frames(50, 0.02f);
  EXPECT_EQ(ps->particleCount(), 20);  // capped although 100/s keep coming

  ps->Pause();
  const Vector3 before = ps->particles()[0].position;
  Frames(5, 0.02f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particles()[0].position, before);
  ps->Play();  // resumes
  EXPECT_FALSE(ps->isPaused());

  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());  // its particles still fly
  // 30 frames are 0.6 s, longer than the 0.5 s lifetime, so even the youngest particle has died.
  // Only then does the system count as stopped.
  Frames(30, 0.02f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  Frames(5, 0.02f);
  EXPECT_GT(ps->particleCount(), 0);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartValuesStayInTheirRangesAndGravityPullsDown) {
  GameObject* go = GameObject::Create("Confetti");
  // The 10 s lifetime outlasts the roughly 2 s simulated here, so the means below are taken over
  // the same 200 particles.
  ParticleSystem* ps = MakeBurst(go, 200, 10);
  ps->startSize = ParticleMinMax(0.1f, 0.3f);
  ps->startSpeed = ParticleMinMax(2, 4);
  ps->startColor = ParticleMinMaxColor(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  ps->shape = ParticleSystemShape::Sphere;
  ps->radius = 0.5f;
  ps->gravityModifier = 1;
  ps->Play();
  // The bounds below hold for particles still in their birth state. One 0.02 s step at speed 2 to
  // 4 would carry them 0.04 to 0.08 further, and gravity would change their speed by about 0.2.
  Engine::Frame(0.02f);
  ASSERT_EQ(ps->particleCount(), 200);
  // Seeing both ends shows that colours are spread over the range, which the sum check alone would
  // not: a constant colour passes that too.
  bool sawRedder = false;
  bool sawBluer = false;
  for (const Particle& p : ps->particles()) {
    EXPECT_GE(p.size, 0.1f);
    EXPECT_LE(p.size, 0.3f);
    EXPECT_LE(p.position.magnitude(), 0.5f + 1e-5f);
    // Blending red into blue by a single factor t gives r = 1 - t and b = t, so they add up to 1.
    // Channels drawn independently would break this.
    EXPECT_NEAR(p.color.r + p.color.b, 1.0f, 1e-5f);
    sawRedder = sawRedder || p.color.r > 0.9f;
    sawBluer = sawBluer || p.color.b > 0.9f;
    const float speed = p.velocity.magnitude();
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 4.0f + 1e-4f);
  }
  EXPECT_TRUE(sawRedder && sawBluer);
  float meanUp = 0;
  for (const Particle& p : ps->particles()) meanUp += p.velocity.y;
  // 50 frames of 0.02 s make one second, so the change in mean velocity reads directly as the
  // acceleration.
  Frames(50, 0.02f);
  float meanUpLater = 0;
  for (const Particle& p : ps->particles()) meanUpLater += p.velocity.y;
  // One second of gravity takes 9.81 m/s off every particle.
  EXPECT_NEAR((meanUpLater - meanUp) / 200.0f, -9.81f, 1e-2f);

  // A scene whose physics world pulls more weakly pulls its sparks the same.
  Scene::Active().System<PhysicsWorld>().SetGravity({0, -2, 0});
  // Measured against meanUpLater, so the second under the old gravity does not count.
  Frames(50, 0.02f);
  float meanUpLast = 0;
  for (const Particle& p : ps->particles()) meanUpLast += p.velocity.y;
  EXPECT_NEAR((meanUpLast - meanUpLater) / 200.0f, -2.0f, 1e-2f);
}

TEST_F(ParticleSystemTest, EffectsDrawTheirOwnNumbersAndLeaveTheGlobalSequenceAlone) {
  // Records what the global generator yields when no effect runs. The same seed is set again
  // below, and one draw taken by an effect would shift the second list.
  Random::InitState(7);
  std::vector<std::uint32_t> expected;
  for (int i = 0; i < 5; ++i) expected.push_back(Random::NextUInt());

  Random::InitState(7);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  ParticleSystem* first = MakeBurst(a, 10, 5);
  ParticleSystem* second = MakeBurst(b, 10, 5);
  first->Play();
  second->Play();
  Frames(5, 0.02f);
  std::vector<std::uint32_t> got;
  for (int i = 0; i < 5; ++i) got.push_back(Random::NextUInt());
  EXPECT_EQ(got, expected);
  // The same seed gives the same sparks.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(first->particles()[i].velocity, second->particles()[i].velocity);

  // Automatic seeds differ between effects, and repeat run after run.
  auto autoVelocities = [&]() {
    // The reset lets both runs start alike, which the equality of run1 and run2 relies on.
    Engine::Reset();
    GameObject* x = GameObject::Create("X");
    GameObject* y = GameObject::Create("Y");
    ParticleSystem* px = MakeBurst(x, 3, 5);
    ParticleSystem* py = MakeBurst(y, 3, 5);
    // MakeBurst fixed the seed at 42 for both, so automatic seeding is switched back on before any
    // particle is born.
    px->useAutoRandomSeed = py->useAutoRandomSeed = true;
    px->Play();
    py->Play();
    Engine::Frame(0.02f);
    return std::vector<Vector3>{px->particles()[0].velocity, py->particles()[0].velocity};
  };
  const auto run1 = autoVelocities();
  const auto run2 = autoVelocities();
  EXPECT_FALSE(run1[0] == run1[1]);
  EXPECT_EQ(run1[0], run2[0]);
  EXPECT_EQ(run1[1], run2[1]);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesMoveWithIt) {
  GameObject* worldGo = GameObject::Create("World");
  GameObject* localGo = GameObject::Create("Local");
  ParticleSystem* world = MakeBurst(worldGo, 1, 10);
  ParticleSystem* local = MakeBurst(localGo, 1, 10);
  world->simulationSpace = ParticleSystemSimulationSpace::World;
  for (ParticleSystem* ps : {world, local}) {
    // Without speed or shape the particle is born exactly at the emitter's origin and stays there,
    // so positions can be compared exactly.
    ps->startSpeed = 0;
    ps->shapeEnabled = false;
    ps->Play();
  }
  // The particles must be born before the emitters move, otherwise both would start at the new
  // place.
  Engine::Frame(0.02f);
  worldGo->transform()->SetPosition({5, 0, 0});
  localGo->transform()->SetPosition({5, 0, 0});
  Engine::Frame(0.02f);
  EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3(0, 0, 0));
  EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(5, 0, 0));
}

TEST_F(ParticleSystemTest, TheRendererBuildsOneCameraFacingQuadPerParticleOnlyWithAMainCamera) {
  GameObject* go = GameObject::Create("Fx");
  go->transform()->SetPosition({1, 2, 3});
  // A scale other than 1 shows whether the builder cancels it: a size of 0.5 left in local units
  // would come out as 1.0 in the world.
  go->transform()->SetLocalScale({2, 2, 2});
  ParticleSystem* ps = MakeBurst(go, 12, 5);
  ps->startSize = 0.5f;
  ps->Play();
  Engine::Frame(0.02f);
  // The test added no renderer itself; the effect has been given one by now.
  auto* renderer = go->GetComponent<ParticleSystemRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->drawMesh(), nullptr);  // headless: nothing built

  Camera* camera = MakeMainCamera({1, 2, -10});
  Engine::Frame(0.02f);
  const Mesh& mesh = renderer->mesh();
  ASSERT_EQ(mesh.vertexCount(), 4 * ps->particleCount());
  EXPECT_EQ(mesh.triangleCount(), 2 * ps->particleCount());
  EXPECT_TRUE(mesh.IsValid());
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_TRUE(renderer->sharedMaterial()->additive);
  EXPECT_TRUE(renderer->sharedMaterial()->isBlended());
  const Matrix4x4 model = go->transform()->localToWorldMatrix();
  // Quad q is matched with particle q, so this relies on additive particles being written in their
  // own order, unsorted.
  for (int q = 0; q < ps->particleCount(); ++q) {
    // Each quad stores its corners as bottom left, top left, top right, with the fourth unread
    // here. Bottom left and top right are opposite corners, so their midpoint is the quad's
    // centre.
    const Vector3 bl = model.MultiplyPoint3x4(mesh.vertices[4 * q]);
    const Vector3 tl = model.MultiplyPoint3x4(mesh.vertices[4 * q + 1]);
    const Vector3 tr = model.MultiplyPoint3x4(mesh.vertices[4 * q + 2]);
    // In world units, whatever the emitter's scale, and square to the camera.
    EXPECT_NEAR((tl - bl).magnitude(), 0.5f, 1e-4f);
    EXPECT_NEAR((tr - tl).magnitude(), 0.5f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot((tl - bl).normalized(), camera->transform()->forward()), 0.0f, 1e-4f);
    const Vector3 center = (bl + tr) * 0.5f;
    EXPECT_NEAR((center - ps->WorldPosition(ps->particles()[static_cast<size_t>(q)])).magnitude(),
                0.0f, 1e-4f);
  }
  // Disabling the system, not the renderer, is enough to stop drawing.
  ps->SetEnabled(false);
  EXPECT_EQ(renderer->drawMesh(), nullptr);
}

}  // namespace

namespace {

using namespace engine;

TEST_F(ParticleSystemTest, AlphaBlendedParticlesAreDrawnFarthestFirst) {
  // At z = -10 the camera stands outside the sphere of radius 3, so all 40 particles lie in front
  // of it.
  MakeMainCamera({0, 0, -10});
  GameObject* go = GameObject::Create("Confetti");
  ParticleSystem* ps = MakeBurst(go, 40, 5);
  ps->shape = ParticleSystemShape::Sphere;
  ps->radius = 3;
  ps->startSpeed = 0;
  go->AddComponent<ParticleSystemRenderer>()->blendMode = ParticleBlendMode::AlphaBlended;
  ps->Play();
  Engine::Frame(0.02f);
  const Mesh& mesh = go->GetComponent<ParticleSystemRenderer>()->mesh();
  ASSERT_EQ(mesh.vertexCount(), 4 * 40);
  EXPECT_TRUE(go->GetComponent<ParticleSystemRenderer>()->sharedMaterial()->transparent);
  EXPECT_FALSE(go->GetComponent<ParticleSystemRenderer>()->sharedMaterial()->additive);
  // Comparing neighbours is enough to prove the whole order. The emitter is unmoved and unscaled,
  // so a vertex's local z is its world z, and a quad facing this camera has the same z at each
  // corner.
  for (int q = 1; q < 40; ++q) {
    // The camera looks along +z: a quad's depth is its z.
    EXPECT_GE(mesh.vertices[4 * (q - 1)].z, mesh.vertices[4 * q].z - 1e-5f);
  }
}

}  // namespace

namespace {

using namespace engine;

TEST_F(ParticleSystemTest, AnEffectGetsOneRendererWhetherOrNotItsBuilderAddsOne) {
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<ParticleSystem>();
  GameObject* dressed = GameObject::Create("Dressed");
  dressed->AddComponent<ParticleSystem>();
  dressed->AddComponent<ParticleSystemRenderer>()->blendMode = ParticleBlendMode::AlphaBlended;
  // Counting after a frame also catches a second renderer that would be added late.
  Engine::Frame(0.02f);
  for (GameObject* go : {bare, dressed}) {
    std::vector<ParticleSystemRenderer*> renderers;
    go->GetComponents<ParticleSystemRenderer>(renderers);
    EXPECT_EQ(renderers.size(), 1u) << go->name();
  }
}

}  // namespace
