#include <gtest/gtest.h>

#include <functional>

#include "engine/core/assert.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Behaviour;
using engine::GameObject;

class Hook : public Behaviour {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

/// The engine's invariant checks: a broken invariant stops the program with
/// a message instead of walking on into freed or reused memory. They exist
/// in debug and sanitizer builds only.
class EngineAssertsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    if (!engine::kAssertsEnabled)
      GTEST_SKIP() << "this build compiles the engine's invariant checks out";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTest::SetUp();
  }
};

TEST_F(EngineAssertsTest, DereferencingAStaleHandleStops) {
  EXPECT_DEATH(
      {
        GameObject* object = GameObject::Create("gone");
        engine::Ref<Hook> hook(object->AddComponent<Hook>());
        engine::DestroyImmediate(object);
        hook->onUpdate = nullptr;
      },
      "an empty or stale Ref was dereferenced");
  EXPECT_DEATH(
      {
        engine::Ref<Hook> none;
        (*none).onUpdate = nullptr;
      },
      "an empty or stale Ref was dereferenced");
}

TEST_F(EngineAssertsTest, APassStartedInsideAPassStops) {
  EXPECT_DEATH(
      {
        Hook* hook = GameObject::Create("nested")->AddComponent<Hook>();
        hook->onUpdate = [] { engine::Scene::Active().RunUpdate(); };
        engine::Engine::Frame(0.02f);
      },
      "a frame pass was started from inside another pass");
}

// A live handle and an ordinary frame pass the checks untouched.
TEST_F(EngineAssertsTest, LiveHandlesAndPlainFramesPass) {
  Hook* hook = GameObject::Create("fine")->AddComponent<Hook>();
  int updates = 0;
  engine::Ref<Hook> ref(hook);
  ref->onUpdate = [&updates] { ++updates; };
  Frames(3);
  EXPECT_EQ(updates, 3);
}

}  // namespace
