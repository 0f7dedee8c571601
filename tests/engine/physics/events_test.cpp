/*
 * Checks which trigger and collision callbacks physics raises, on which objects, how often and in
 * what order. EventLog components write a line such as "trigger-enter:ball" into a vector owned by
 * the test, where the part after the colon names the other object; the test runs frames and then
 * reads the lines. Since an ongoing overlap reports a stay in later steps, many expectations
 * depend on the number of frames run. Two further behaviours, Destroyer and Restepper, interfere
 * from inside a callback, to show that destroying objects and stepping again there leave the world
 * consistent.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using EventsTest = PhysicsTest;

// The lines of one kind, in order, must read enter, stay..., exit: each once per overlap.
void ExpectOneOverlap(const std::vector<std::string>& lines, const std::string& prefix,
                      const std::string& other, int minStays) {
  std::vector<std::string> mine;
  for (const auto& l : lines) {
    // rfind with position 0 is a starts-with test. The rest after the colon must equal the whole
    // name, so "trigger-enter:ball" counts for "ball" but not for "ball2".
    if (l.rfind(prefix, 0) == 0 && l.substr(l.find(':') + 1) == other)
      mine.push_back(l.substr(0, l.find(':')));
  }
  // front() and back() below need a non-empty list. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  ASSERT_GE(mine.size(), 2u) << prefix << " with " << other;
  EXPECT_EQ(mine.front(), prefix + "-enter");
  EXPECT_EQ(mine.back(), prefix + "-exit");
  // Written as i + 1 < size, not i < size - 1, so the unsigned size cannot wrap below zero.
  for (size_t i = 1; i + 1 < mine.size(); ++i) EXPECT_EQ(mine[i], prefix + "-stay") << i;
  EXPECT_GE(static_cast<int>(mine.size()) - 2, minStays);
}

TEST_F(EventsTest, BodyPassingThroughStaticTriggerReportsEnterStayExitOnBothSides) {
  std::vector<std::string> zoneLines, ballLines;
  BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {1, 1, 1});
  zone->isTrigger = true;
  zone->gameObject()->AddComponent<EventLog>()->lines = &zoneLines;
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({-3, 0, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  Rigidbody* body = ball->AddComponent<Rigidbody>();
  ball->AddComponent<EventLog>()->lines = &ballLines;
  body->SetUseGravity(false);
  body->SetVelocity({5, 0, 0});
  Frames(70);  // 7 units: in, through, out
  // The ball overlaps the zone while its centre is between -0.75 and 0.75. At 0.1 units per step
  // that is about 15 steps, well above the 5 stays asked for.
  ExpectOneOverlap(zoneLines, "trigger", "ball", 5);
  ExpectOneOverlap(ballLines, "trigger", "zone", 5);
  EXPECT_EQ(zoneLines.size(), ballLines.size());
  EXPECT_NEAR(body->velocity().x, 5, 1e-4f) << "a trigger does not slow what passes through it";
}

TEST_F(EventsTest, TriggersRidingOnBodiesReportTheirOverlaps) {
  // Runs the same path with the carrier moved through its transform and by velocity. Both give 0.1
  // units per frame, since 5 m/s * 0.02 s = 0.1.
  for (bool kinematic : {true, false}) {
    Engine::Reset();
    std::vector<std::string> lines;
    StaticBox("post", {0, 0, 0}, {0.5f, 3, 0.5f});
    GameObject* carrier = GameObject::Create("carrier");
    carrier->transform()->SetPosition({-3, 0, 0});
    Rigidbody* body = carrier->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(kinematic);
    // The trigger volume sits on a child, as the push volume of a figure does.
    GameObject* volume = GameObject::Create("volume", carrier->transform());
    volume->transform()->SetLocalPosition({0, 0, 0});
    auto* sensor = volume->AddComponent<SphereCollider>();
    sensor->isTrigger = true;
    sensor->radius = 0.3f;
    // The log sits on the carrier while the collider sits on its child, so lines appear here only
    // if the child's events are passed on to the body's object.
    carrier->AddComponent<EventLog>()->lines = &lines;
    for (int i = 0; i < 60; ++i) {
      if (kinematic) {
        carrier->transform()->SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
      } else {
        body->SetVelocity({5, 0, 0});
      }
      Frames(1);
    }
    EXPECT_EQ(sensor->attachedRigidbody(), body);
    ExpectOneOverlap(lines, "trigger", "post", 3);
    // The carrier must get past the post, ending near 2.9 or 3.0. A sensor that acted as a solid
    // would have held the dynamic one back.
    EXPECT_GT(carrier->transform()->position().x, 2.5f);
  }
}

TEST_F(EventsTest, TriggerSwitchedOnOverAnOverlapReportsEnter) {
  enum class How { EnableCollider, SetTrigger };
  for (How how : {How::EnableCollider, How::SetTrigger}) {
    Engine::Reset();
    std::vector<std::string> lines;
    BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
    zone->gameObject()->AddComponent<EventLog>()->lines = &lines;
    // In this variant the zone is already a trigger but switched off; in the other it is an
    // enabled solid that becomes a trigger later. Neither may report anything until the switch
    // below.
    if (how == How::EnableCollider) {
      zone->isTrigger = true;
      zone->SetEnabled(false);
    }
    Rigidbody* inside = DynamicBox("inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    inside->SetIsKinematic(true);
    Frames(5);
    EXPECT_TRUE(lines.empty()) << "a kinematic body inside a static solid raises nothing";
    if (how == How::EnableCollider) {
      zone->SetEnabled(true);
    } else {
      zone->SetTrigger(true);
    }
    Frames(3);
    // Three frames give three lines: the enter and then one stay for each later step. The overlap
    // already existed, so the enter must not wait for the body to move in.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "trigger-enter:inside");
    EXPECT_EQ(lines[1], "trigger-stay:inside");
    // Switching it off again ends the overlap with an exit.
    zone->SetEnabled(false);
    Frames(2);
    // Exactly one line more after two frames: the exit comes once and no stay follows it.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "trigger-exit:inside");
  }
}

// Destroys objects from inside its callbacks, as gems and level ends do.
class Destroyer : public Behaviour {
 public:
  // Chooses what the enter callback destroys: the object that came in, this component's own
  // object, or the other one through DestroyImmediate, which removes it while events are still
  // being delivered.
  enum class Target { Other, Self, OtherImmediately } target = Target::Other;
  int enters = 0;
  void OnTriggerEnter(Collider* other) override {
    // Counted before anything is destroyed, so the test can tell how many pickups were told of the
    // body.
    ++enters;
    switch (target) {
      case Target::Other:
        Destroy(other->gameObject());
        break;
      case Target::Self:
        Destroy(gameObject());
        break;
      case Target::OtherImmediately:
        DestroyImmediate(other->gameObject());
        break;
    }
  }
  void OnTriggerStay(Collider*) override { ++stays; }
  int stays = 0;
};

TEST_F(EventsTest, DestroyingObjectsFromInsideTriggerCallbacksIsSafe) {
  for (auto target :
       {Destroyer::Target::Other, Destroyer::Target::Self, Destroyer::Target::OtherImmediately}) {
    Engine::Reset();
    std::vector<std::string> lines;
    // Two pickups overlapping the same body: both enter in one step, and the
    // second must not see the body the first destroyed.
    Ref<Destroyer> first, second;
    // The pickups are 1 unit wide and only 0.2 apart, so the 0.3 runner at the origin overlaps
    // both in the first step.
    for (int i = 0; i < 2; ++i) {
      BoxCollider* pickup = StaticBox(i == 0 ? "pickupA" : "pickupB",
                                      {0, 0, 0.2f * static_cast<float>(i)}, {1, 1, 1});
      pickup->isTrigger = true;
      auto* d = pickup->gameObject()->AddComponent<Destroyer>();
      d->target = target;
      (i == 0 ? first : second) = d;
    }
    Rigidbody* body = DynamicBox("runner", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
    body->SetUseGravity(false);
    body->gameObject()->AddComponent<EventLog>()->lines = &lines;
    // A Ref tests false once its object is destroyed, which a raw pointer cannot show. The checks
    // below rely on that for the runner and for both pickups.
    Ref<GameObject> runner = body->gameObject();
    Frames(3);
    if (target == Destroyer::Target::Self) {
      EXPECT_TRUE(runner);
      EXPECT_FALSE(first);
      EXPECT_FALSE(second);
      // Once a pickup is gone the runner hears nothing more of it: no stay, no exit.
      for (const std::string& line : lines) EXPECT_EQ(line.rfind("trigger-enter:", 0), 0u) << line;
      // Each pickup may have reported its enter to the runner once before it went.
      EXPECT_LE(lines.size(), 2u);
    } else {
      EXPECT_FALSE(runner);
      // The sum is checked, not a particular pickup, so the test does not depend on which of the
      // two is served first.
      EXPECT_EQ(first->enters + second->enters, 1)
          << "the body was gone before the second pickup's turn";
      EXPECT_EQ(first->stays + second->stays, 0);
    }
    Frames(3);
    // When the pickups destroy themselves only the runner's collider is left; otherwise the runner
    // is gone and the two pickups stay.
    EXPECT_EQ(World().colliderCount(), target == Destroyer::Target::Self ? 1 : 2);
  }
}

TEST_F(EventsTest, LandingReportsCollisionWithImpactSpeedNormalAndPoints) {
  std::vector<std::string> lines;
  std::vector<Collision> collisions;
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* box = DynamicBox("box", {0, 1.5f, 0});
  auto* log = box->gameObject()->AddComponent<EventLog>();
  log->lines = &lines;
  log->collisions = &collisions;
  Frames(60);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "collision-enter:ground");
  EXPECT_EQ(Count(lines, "collision-enter:ground"), 1);
  EXPECT_EQ(Count(lines, "collision-exit:ground"), 0);
  // The 1 m fall takes about 0.45 s, or 23 of the 60 steps, which leaves some 37 for resting
  // contact.
  EXPECT_GT(Count(lines, "collision-stay:ground"), 20);
  const Collision& landing = collisions.front();
  // Falling 1 m: about 4.4 m/s at impact, downward relative to the ground.
  EXPECT_NEAR(landing.relativeVelocity.y, -std::sqrt(2 * 9.81f * 1.0f), 0.3f);
  EXPECT_EQ(landing.rigidbody, nullptr);
  EXPECT_EQ(landing.gameObject->name(), "ground");
  // Stops here if there are no contacts, because the loop below would then check nothing and still
  // pass.
  ASSERT_FALSE(landing.contacts.empty());
  for (const ContactPoint& p : landing.contacts) {
    EXPECT_GT(p.normal.y, 0.99f) << "the normal points from the ground toward the box";
    EXPECT_NEAR(p.point.y, 0, 0.05f);
  }
  // Lifting the box away ends the contact without a bounce, so the exit has to come from the next
  // steps noticing that the pair is apart.
  box->SetPosition({0, 10, 0});
  Frames(2);
  EXPECT_EQ(lines.back(), "collision-exit:ground");
}

TEST_F(EventsTest, DisabledBehavioursStillHearOfOverlaps) {
  std::vector<std::string> lines;
  BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
  zone->isTrigger = true;
  auto* listener = zone->gameObject()->AddComponent<EventLog>();
  listener->lines = &lines;
  // A switched-off behaviour still hears, so it can switch itself back on.
  listener->SetEnabled(false);
  Rigidbody* body = DynamicBox("visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  body->SetUseGravity(false);
  Frames(2);
  EXPECT_EQ(Count(lines, "trigger-enter:visitor"), 1);
}

TEST_F(EventsTest, CompoundChildColliderReportsToItsObjectAndTheBodysObject) {
  std::vector<std::string> bodyLines, childLines;
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 1, 0});
  root->AddComponent<Rigidbody>();
  root->AddComponent<EventLog>()->lines = &bodyLines;
  GameObject* foot = GameObject::Create("foot", root->transform());
  // The root has no collider of its own. The foot's lowest point starts at 1 - 0.5 - 0.2 = 0.3, so
  // it is the part that lands.
  foot->transform()->SetLocalPosition({0, -0.5f, 0});
  foot->AddComponent<SphereCollider>()->radius = 0.2f;
  foot->AddComponent<EventLog>()->lines = &childLines;
  Frames(40);
  // One landing gives one enter in each log: on the object holding the Rigidbody and on the object
  // holding the collider that touched.
  EXPECT_EQ(Count(bodyLines, "collision-enter:ground"), 1);
  EXPECT_EQ(Count(childLines, "collision-enter:ground"), 1);
}

TEST_F(EventsTest, IgnoredLayersPassThroughAndRaiseNothing) {
  Layers::Define(8, "Ghost");
  std::vector<std::string> lines;
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* ghost = DynamicBox("ghost", {0, 1, 0});
  ghost->gameObject()->SetLayer(Layers::NameToLayer("Ghost"));
  ghost->gameObject()->AddComponent<EventLog>()->lines = &lines;
  Physics::IgnoreLayerCollision(0, 8);
  // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
  Frames(50);
  // One second of fall from y = 1 ends near -3.9 if nothing stops the body, so -2 shows that it
  // went through the ground.
  EXPECT_LT(ghost->position().y, -2);
  EXPECT_TRUE(lines.empty());
  // Allowed again, a later body lands.
  Physics::IgnoreLayerCollision(0, 8, false);
  ghost->SetPosition({0, 1, 0});
  // Setting the position keeps the velocity, so the speed gained in the long fall has to be
  // cleared for a normal landing.
  ghost->SetVelocity({0, 0, 0});
  Frames(80);
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.05f);
  EXPECT_EQ(Count(lines, "collision-enter:ground"), 1);
}

TEST_F(EventsTest, BodiesOfOneCollisionGroupAndTheirRidingTriggersPassThroughEachOther) {
  // Three boxes dropped onto one another: the first two share a group, the
  // third has its own. A trigger rides on the lowest box.
  std::vector<std::string> lines;
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  const int group = Rigidbody::NewCollisionGroup();
  // Zero is kept for "no group", as the SetCollisionGroup(0) call below uses it, so a new group
  // must differ from it.
  EXPECT_NE(group, 0);
  EXPECT_NE(Rigidbody::NewCollisionGroup(), group);
  Rigidbody* low = DynamicBox("low", {0, 0.5f, 0});
  Rigidbody* mate = DynamicBox("mate", {0.4f, 2, 0});
  Rigidbody* other = DynamicBox("other", {0.3f, 3.5f, 0});
  low->SetCollisionGroup(group);
  mate->SetCollisionGroup(group);
  GameObject* sensor = GameObject::Create("sensor", low->transform());
  sensor->transform()->SetLocalPosition({0, 0.5f, 0});
  // The sphere's centre is at y = 1 with radius 1, so it reaches both the mate beside the low box
  // and the box on top. Silence about the mate therefore comes from the shared group and not from
  // distance.
  auto* sphere = sensor->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 1;
  // The sensor's events reach the body's object too.
  low->gameObject()->AddComponent<EventLog>()->lines = &lines;
  Frames(150);
  // The mate fell into the low box and came to rest on the ground half inside
  // it; the third box lands on top of both.
  EXPECT_NEAR(mate->position().y, 0.5f, 0.05f);
  // The tops of the two lower boxes are both at y = 1, so the third box rests with its centre at
  // 1.5.
  EXPECT_NEAR(other->position().y, 1.5f, 0.05f);
  EXPECT_EQ(Count(lines, "collision-enter:mate"), 0);
  EXPECT_EQ(Count(lines, "trigger-enter:mate"), 0);
  EXPECT_EQ(Count(lines, "collision-enter:other"), 1);
  EXPECT_EQ(Count(lines, "trigger-enter:other"), 1);
  // Out of the group, the mate is pushed out of the low box.
  mate->SetCollisionGroup(0);
  Frames(100);
  // The centres were about 0.4 apart. Unit boxes pushed clear of each other are about 1 apart, and
  // 0.9 allows a little overlap.
  EXPECT_GT(Vector3::Distance(mate->position(), low->position()), 0.9f);
  // The mate is still within the sensor's reach, so leaving the group raises the enter that was
  // held back before.
  EXPECT_EQ(Count(lines, "trigger-enter:mate"), 1);
}

TEST_F(EventsTest, CollisionMatrixAppliesToEachPartOfACompoundBody) {
  Layers::Define(8, "Ghost");
  Physics::IgnoreLayerCollision(0, 8);
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 3, 0});
  Rigidbody* body = root->AddComponent<Rigidbody>();
  // Keeps the body upright, so the ghost foot stays straight below the part that lands.
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  GameObject* ghostFoot = GameObject::Create("ghostFoot", root->transform());
  ghostFoot->SetLayer(8);
  // The foot hangs 1 below the root. If it collided, its sphere of radius 0.5 would hold the root
  // at y = 1.5 instead of the 0.5 expected below.
  ghostFoot->transform()->SetLocalPosition({0, -1, 0});
  ghostFoot->AddComponent<SphereCollider>();
  GameObject* solidPart = GameObject::Create("solidPart", root->transform());
  solidPart->transform()->SetLocalPosition({0, 0, 0});
  solidPart->AddComponent<SphereCollider>();
  Frames(150);
  // The ghost part sank into the ground; the solid part carries the body.
  EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(EventsTest, DeactivatingAnOverlappingObjectEndsTheOverlapForItsPartner) {
  std::vector<std::string> zoneLines;
  BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
  zone->isTrigger = true;
  zone->gameObject()->AddComponent<EventLog>()->lines = &zoneLines;
  Rigidbody* body = DynamicBox("visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  body->SetUseGravity(false);
  Frames(3);
  // The visitor is switched off in place, not moved away, so the exit has to come from its leaving
  // the world.
  body->gameObject()->SetActive(false);
  Frames(3);
  EXPECT_EQ(Count(zoneLines, "trigger-enter:visitor"), 1);
  EXPECT_EQ(Count(zoneLines, "trigger-exit:visitor"), 1);
  EXPECT_EQ(zoneLines.back(), "trigger-exit:visitor");
  body->gameObject()->SetActive(true);
  Frames(2);
  // Coming back while still inside the zone counts as a new overlap, which brings the total of
  // enters to two.
  EXPECT_EQ(Count(zoneLines, "trigger-enter:visitor"), 2);
}

TEST_F(EventsTest, SceneClearLeavesAnEmptyWorldAndStaysQuiet) {
  ScopedLogCapture log;
  BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
  zone->isTrigger = true;
  DynamicBox("visitor", {0, 0, 0});
  Frames(3);
  EXPECT_EQ(World().colliderCount(), 2);
  Engine::Reset();
  // Asked before World() is used again. The reset leaves no PhysicsWorld behind, and the calls
  // below then work on a fresh, empty one.
  EXPECT_EQ(Scene::Active().FindSystem<PhysicsWorld>(), nullptr);
  EXPECT_EQ(World().colliderCount(), 0);
  EXPECT_EQ(World().bodyCount(), 0);
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Steps the world again from inside a callback, which must be refused.
class Restepper : public Behaviour {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider*) override {
    ++enters;
    // This runs while the outer step is still delivering its events. The refused call has to
    // return normally, so the callback and the outer step can finish.
    Scene::Active().System<PhysicsWorld>().Step(0.02f);
  }
};

TEST_F(EventsTest, SteppingFromInsideACallbackIsRefusedWithAWarning) {
  ScopedLogCapture log;
  BoxCollider* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
  zone->isTrigger = true;
  Restepper* restepper = zone->gameObject()->AddComponent<Restepper>();
  Rigidbody* body = DynamicBox("visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  body->SetUseGravity(false);
  Frames(3);
  EXPECT_EQ(restepper->enters, 1);
  // Three frames make three steps. A nested step that was carried out would have made the count 4.
  EXPECT_EQ(World().stepCount(), 3);
  // One warning matches the single enter: each refused call is logged once.
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "PhysicsWorld : Step : called from inside a physics callback"),
      1);
}

}  // namespace
}  // namespace physics_test
