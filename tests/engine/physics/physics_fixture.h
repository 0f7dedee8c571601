#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace physics_test {

using namespace engine;

/// Writes "<event>:<other object>" for each physics callback it receives.
class EventLog : public Behaviour {
 public:
  std::vector<std::string>* lines = nullptr;
  std::vector<Collision>* collisions = nullptr;

  void OnTriggerEnter(Collider* other) override { Write("trigger-enter", other); }
  void OnTriggerStay(Collider* other) override { Write("trigger-stay", other); }
  void OnTriggerExit(Collider* other) override { Write("trigger-exit", other); }
  void OnCollisionEnter(const Collision& c) override { Record("collision-enter", c); }
  void OnCollisionStay(const Collision& c) override { Record("collision-stay", c); }
  void OnCollisionExit(const Collision& c) override { Record("collision-exit", c); }

 private:
  void Write(const char* what, Collider* other) {
    if (lines) lines->push_back(std::string(what) + ":" + other->gameObject()->name());
  }
  void Record(const char* what, const Collision& c) {
    Write(what, c.collider);
    if (collisions) collisions->push_back(c);
  }
};

/// Every physics test runs with the world's membership checks on: after each
/// step and each object entering or leaving, no pair or contact may name an
/// object outside the world, and the test fails if one does.
class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    faultsBefore_ = PhysicsWorld::membershipFaults();
    PhysicsWorld::SetMembershipChecks(true);
  }
  void TearDown() override {
    // The reset empties the world, and is checked too.
    EngineTest::TearDown();
    PhysicsWorld::SetMembershipChecks(false);
    EXPECT_EQ(PhysicsWorld::membershipFaults(), faultsBefore_)
        << "a pair or manifold named an object outside the world";
  }

  static PhysicsWorld& World() { return Scene::Active().System<PhysicsWorld>(); }

  /// A static box of `size` centred at `position` (the size lives in the scale, as the steps do).
  static BoxCollider* StaticBox(const std::string& name, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(size);
    return go->AddComponent<BoxCollider>();
  }

  static Rigidbody* DynamicBox(const std::string& name, Vector3 position,
                               Vector3 size = Vector3::one()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->size = size;
    return go->AddComponent<Rigidbody>();
  }

  /// Counts the lines equal to `line`.
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }

 private:
  int64_t faultsBefore_ = 0;
};

}  // namespace physics_test
