/*
 * Exercises a pool of reusable scene objects and the particle pool that hands out bursts. A pool
 * fills itself from a model when it wakes, hands out waiting instances from a stack, and makes a
 * new one, raising its size, when none is fit to use. Instances come back through
 * DestroyPoolInstance or, for bursts, when they have played out. The tests cover the normal cycle
 * and its odd cases: double release, an instance still in use, the model itself, objects without a
 * pool and instances destroyed elsewhere. The last one checks that pooled bursts play without
 * allocating.
 */
#include "presentation/pool.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "harness/allocation_counter.h"
#include "presentation/particle_pool.h"
#include "support/engine_fixture.h"

namespace presentation_test {
namespace {

using Stepdash::Pool;
using Stepdash::PoolInstance;

// Counts the resets the pool asks for.
class Token : public PoolInstance {
 public:
  int resets = 0;
  void OnDestroy_Pool() override { ++resets; }
};

engine::Template TokenTemplate() {
  // The name matters: the pool's error message ends with it, and a test below matches that text.
  return engine::Template{"Token", [](engine::GameObject& root) { root.AddComponent<Token>(); }};
}

class PoolTest : public testing_support::EngineTest {
 protected:
  // Pools wake when added; the designer values must be set before that.
  Pool<Token>* StartPool(int size, engine::Transform* root = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("Pool");
    // Adding a component to an inactive object does not wake it, which leaves room to set the
    // values the pool reads when it fills.
    object->SetActive(false);
    auto* pool = object->AddComponent<Pool<Token>>();
    pool->model = TokenTemplate();
    pool->size = size;
    pool->root = root;
    // The pool wakes inside this call, so the caller receives it already filled with its waiting
    // copies.
    object->SetActive(true);
    return pool;
  }
};

TEST_F(PoolTest, InstancesWaitInactiveUnderThePoolAndComeBackLastInFirstOut) {
  engine::GameObject* shown = engine::GameObject::Create("Shown");
  shown->transform()->SetPosition({5, 0, 0});
  Pool<Token>* pool = StartPool(3, shown->transform());
  EXPECT_EQ(pool->WaitingCount(), 3);
  // Four children for a size of 3: the model is kept under the pool too but is not counted as
  // waiting.
  for (int child = 0; child < 4; ++child) {
    engine::GameObject* object = pool->transform()->GetChild(child)->gameObject();
    EXPECT_FALSE(object->activeSelf()) << "the model and the copies all wait switched off";
  }

  Token* a = pool->CreatePoolInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject()->activeInHierarchy());
  EXPECT_EQ(a->transform()->parent(), shown->transform()) << "handed out under the root";
  EXPECT_FALSE(a->PoolInstanceIsDestroyed());
  // A position left by one user must not reach the next, so the release below has to bring it back
  // to zero.
  a->transform()->SetLocalPosition({1, 2, 3});

  a->DestroyPoolInstance();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pool->transform());
  EXPECT_EQ(a->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_EQ(a->resets, 2) << "once when the pool started, once now";
  // Two untouched copies are still waiting at this point, so getting the same instance back shows
  // that the stack's top is taken.
  EXPECT_EQ(pool->CreatePoolInstance(), a) << "the last one given back is handed out first";
  EXPECT_EQ(pool->size, 3);
}

TEST_F(PoolTest, AnEmptyPoolMakesAnInstancePerRequestAndCountsIt) {
  Pool<Token>* pool = StartPool(0);
  Token* first = pool->CreatePoolInstance();
  Token* second = pool->CreatePoolInstance();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The size starts at 0 and grows by one with each instance made on request. Such instances
  // belong to the pool like the first ones and can be given back to it.
  EXPECT_EQ(pool->size, 2);
  EXPECT_TRUE(first->IsPooled());
}

TEST_F(PoolTest, ASecondReleasePushesNothingButCallsBackAgain) {
  Pool<Token>* pool = StartPool(1);
  Token* token = pool->CreatePoolInstance();
  int calls = 0;
  token->onDestroyPoolInstance = [&] { ++calls; };
  token->DestroyPoolInstance();
  // The instance is already marked as destroyed, so it must not be pushed again: on the stack
  // twice, it would go to two users at once. The callback has no such guard and runs on both
  // releases.
  token->DestroyPoolInstance();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(pool->WaitingCount(), 1);
  EXPECT_EQ(pool->CreatePoolInstance(), token);
  EXPECT_NE(pool->CreatePoolInstance(), token) << "it was on the stack only once";
}

TEST_F(PoolTest, AnInstanceStillInUseOnTheStackStaysWithItsUserAndANewOneIsMade) {
  Pool<Token>* pool = StartPool(1);
  Token* token = pool->CreatePoolInstance();
  token->DestroyPoolInstance();
  // Its user took it back into use behind the pool's back.
  token->SetPoolInstanceIsDestroyed(false);
  token->gameObject()->SetActive(true);
  engine::ScopedLogCapture log;
  // The pool pops the token, finds it active, logs the error and makes another, which takes the
  // size from 1 to 2. The token is not pushed back, so nothing is left waiting.
  Token* other = pool->CreatePoolInstance();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, token) << "never handed to a second user";
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Pop an active object : Token"), 1);
  EXPECT_EQ(pool->size, 2);
  EXPECT_EQ(pool->WaitingCount(), 0);
  EXPECT_TRUE(token->gameObject()->activeSelf()) << "left as its user has it";
}

TEST_F(PoolTest, TheModelIsNeverHandedOutNorTakenBack) {
  Pool<Token>* pool = StartPool(1);
  Token* model = pool->Model();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->CanDestroy());
  // Both ways of giving back are tried, through the instance and through the pool. Had either
  // pushed the model, the waiting count would be 2.
  model->DestroyPoolInstance();
  pool->DestroyPoolInstance(model);
  EXPECT_EQ(pool->WaitingCount(), 1);
  // The first request takes the only copy and the second finds the stack empty, so the check
  // covers a waiting instance as well as a newly made one.
  EXPECT_NE(pool->CreatePoolInstance(), model);
  EXPECT_NE(pool->CreatePoolInstance(), model);
}

TEST_F(PoolTest, AnObjectFromNoPoolIsDestroyedWhenGivenBack) {
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  auto* token = loose->AddComponent<Token>();
  EXPECT_FALSE(token->IsPooled());
  token->DestroyPoolInstance();
  EXPECT_TRUE(loose->isDestroyed());
}

TEST_F(PoolTest, AnInstanceDestroyedFromOutsideIsNotHandedOut) {
  Pool<Token>* pool = StartPool(2);
  Token* kept = pool->CreatePoolInstance();
  Token* lost = pool->CreatePoolInstance();
  kept->DestroyPoolInstance();
  lost->DestroyPoolInstance();
  // Released last, this one is on top of the stack, so the next request meets it first and has to
  // pass over it to reach the one below.
  engine::DestroyImmediate(lost->gameObject());
  EXPECT_EQ(pool->CreatePoolInstance(), kept);
}

// A burst that plays out goes back to its pool and is the one the next
// request gets, so a race of pushes makes no object after the first ones.
TEST_F(PoolTest, AParticleBurstReturnsToItsPoolWhenItHasPlayedOut) {
  const engine::Template burst{"Sparks", [](engine::GameObject& root) {
                                 auto* effect = root.AddComponent<engine::ParticleSystem>();
                                 effect->duration = 0.1f;
                                 effect->looping = false;
                                 effect->startLifetime = {0.1f};
                                 effect->rateOverTime = 0;
                                 effect->bursts = {engine::ParticleBurst(0, 5)};
                                 // Left alone, the burst would destroy its object when it stops.
                                 // The pooled copy has to go back to its pool instead, while the
                                 // loose burst at the end relies on this setting.
                                 effect->stopAction = engine::ParticleSystemStopAction::Destroy;
                               }};
  engine::GameObject* object = engine::GameObject::Create("SparksPool");
  object->SetActive(false);
  auto* pool = object->AddComponent<Stepdash::ParticlePool>();
  // The pool instance is added on top of the plain burst under the same name, "Sparks". Spawn is
  // given only the plain template and finds the pool by that name.
  pool->model = engine::ComposeTemplate(
      "Sparks", {burst, engine::Template{"Pooled", [](engine::GameObject& root) {
                                           root.AddComponent<Stepdash::ParticlePoolInstance>();
                                         }}});
  pool->size = 1;
  object->SetActive(true);

  engine::GameObject* first = Stepdash::ParticlePool::Spawn(burst, {1, 2, 3});
  EXPECT_EQ(first->transform()->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(pool->WaitingCount(), 0);
  // Has to outlast the 0.1 second duration and the 0.1 second lifetime of the particles.
  Frames(20);
  EXPECT_FALSE(first->isDestroyed()) << "a pooled burst is not destroyed";
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool->WaitingCount(), 1);
  EXPECT_EQ(Stepdash::ParticlePool::Spawn(burst, {0, 0, 0}), first);

  // Without a pool of its name the burst is made and destroys itself.
  const engine::Template other{"Other", burst.build};
  engine::GameObject* loose = Stepdash::ParticlePool::Spawn(other, {0, 0, 0});
  ASSERT_NE(loose, first);
  // A raw pointer could not be read after the object is gone; the reference turns false instead.
  const engine::Ref<engine::GameObject> looseRef(loose);
  Frames(20);
  EXPECT_FALSE(looseRef);
}

// The pool makes its bursts' particle room and materials while it fills,
// so a pile-up's first bursts in a race allocate nothing: three bursts
// handed out, drawn until they have played out and taken back.
TEST_F(PoolTest, APooledBurstsFirstPlayAllocatesNothing) {
  if (!harness::AllocationCounter::Installed()) GTEST_SKIP() << "the sanitizer owns the allocator";
  // Gives the scene a main camera, set back from the origin where the bursts are spawned, so that
  // drawing them is part of what is counted.
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->transform()->SetPosition({0, 0, -10});
  eye->AddComponent<engine::Camera>();
  const auto sparks = [](engine::GameObject& root) {
    auto* effect = root.AddComponent<engine::ParticleSystem>();
    effect->duration = 0.2f;
    effect->looping = false;
    effect->startLifetime = {0.1f, 0.2f};
    effect->rateOverTime = 0;
    effect->bursts = {engine::ParticleBurst(0, 12)};
    root.AddComponent<engine::ParticleSystemRenderer>()->blendMode =
        engine::ParticleBlendMode::AlphaBlended;
  };
  constexpr int kBursts = 3;
  engine::GameObject* object = engine::GameObject::Create("SparksPool");
  object->SetActive(false);
  auto* pool = object->AddComponent<Stepdash::ParticlePool>();
  pool->model = engine::ComposeTemplate(
      "Sparks", {engine::Template{"Sparks", sparks},
                 engine::Template{"Pooled", [](engine::GameObject& root) {
                                    root.AddComponent<Stepdash::ParticlePoolInstance>();
                                  }}});
  pool->size = kBursts;
  object->SetActive(true);
  // Other effects come and go first, as they do in a race, so the scene's
  // own lists (of starts, of effects, of renderers) have grown before
  // counting starts: twice, since the list of starts is swapped with a spare.
  for (int round = 0; round < 2; ++round) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    // Four effects, one more than the three measured later, so lists that grew to hold these have
    // room for the counted bursts.
    for (int i = 0; i < kBursts + 1; ++i)
      sparks(*engine::GameObject::Create("Part", other->transform()));
    Frames(3);
    other->SetActive(false);
    other->SetActive(true);
    engine::Destroy(other);
    Frames(1);
  }

  harness::AllocationCounter::Start();
  // Building the template falls within the counted stretch as well, so it too must do without the
  // heap.
  for (int i = 0; i < kBursts; ++i)
    Stepdash::ParticlePool::Spawn(engine::Template{"Sparks", sparks}, {0, 0, 0});
  // Covers the 0.2 second duration and lifetimes of up to 0.2 seconds, so the return to the pool
  // is counted along with the play.
  Frames(30);
  // Counting ends before the checks, so that nothing the assertions allocate is included.
  harness::AllocationCounter::Stop();
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u);
  EXPECT_EQ(pool->WaitingCount(), kBursts) << "all played out and back";
  EXPECT_EQ(pool->size, kBursts) << "none made in play";
}

}  // namespace
}  // namespace presentation_test
