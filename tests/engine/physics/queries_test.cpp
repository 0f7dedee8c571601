/*
 * Builds small scenes of boxes, spheres and capsules and checks what rays, sphere casts, overlap
 * queries and collider bounds report about them, along with the layer names and masks that filter
 * them. The scenes come from the fixture's box helpers or from hand-built objects, and expected
 * distances follow from the shapes' faces. Several tests query straight after creating or moving
 * an object, so they also pin down which changes are visible without a step and which need one.
 * The fixture's membership checks stay on throughout.
 */
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using QueriesTest = PhysicsTest;

TEST_F(QueriesTest, DownwardRayHonoursItsLength) {
  // A step whose top face lies 3 units below the ray's origin.
  BoxCollider* step = StaticBox("step", {0, -3.125f, 0}, {1, 0.25f, 1});
  // The box is centred at -3.125 with half height 0.125, so its top is at -3: a length of 2.9
  // stops short and 3.1 reaches it. A negative length must hit nothing, rather than count as
  // unlimited or cast backwards.
  struct Case {
    float maxDistance;
    bool hits;
  } cases[] = {{2.9f, false}, {3.1f, true}, {Physics::kInfinity, true}, {-1, false}};
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, Vector3::down(), hit, c.maxDistance);
    EXPECT_EQ(found, c.hits) << c.maxDistance;
    if (!found) continue;
    EXPECT_EQ(hit.collider, step);
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    EXPECT_NEAR(hit.point.y, -3, 1e-3f);
    EXPECT_GT(hit.normal.y, 0.999f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // With no rigidbody on the step, the hit's transform is the collider's own; for a compound
    // body it is the body's instead.
    EXPECT_EQ(hit.transform(), step->transform());
  }
}

// Three boxes are stacked under the origin with tops at -0.9, -1.9 and -2.9, the middle one a
// trigger on the same layer as the lowest. What the ray returns thus shows whether the mask
// skipped the upper box and whether the trigger setting skipped the middle one.
TEST_F(QueriesTest, RayHonoursTheMaskAndPassesThroughTriggers) {
  Layers::Define(9, "Steps");
  BoxCollider* upper = StaticBox("upper", {0, -1, 0}, {1, 0.2f, 1});  // Default layer
  BoxCollider* trigger = StaticBox("pad", {0, -2, 0}, {1, 0.2f, 1});
  trigger->gameObject()->SetLayer(9);
  trigger->isTrigger = true;
  BoxCollider* lower = StaticBox("lower", {0, -3, 0}, {1, 0.2f, 1});
  lower->gameObject()->SetLayer(9);
  struct Case {
    LayerMask mask;
    QueryTriggerInteraction triggers;
    Collider* expected;
  } cases[] = {
      {LayerMask::Everything(), QueryTriggerInteraction::Ignore, upper},
      {LayerMask::GetMask({"Steps"}), QueryTriggerInteraction::Ignore, lower},
      {LayerMask::GetMask({"Steps"}), QueryTriggerInteraction::Collide, trigger},
      {LayerMask::GetMask({"Default"}), QueryTriggerInteraction::Collide, upper},
      {LayerMask::Nothing(), QueryTriggerInteraction::Collide, nullptr},
  };
  for (const Case& c : cases) {
    // Declared afresh for each case, so the empty mask is checked against a null collider and not
    // against the previous case's hit.
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, Vector3::down(), hit, 10, c.mask, c.triggers);
    EXPECT_EQ(found, c.expected != nullptr);
    EXPECT_EQ(hit.collider, c.expected) << c.mask.value;
  }
}

TEST_F(QueriesTest, StaticColliderMovedByItsTransformIsHitWhereItNowIs) {
  BoxCollider* box = StaticBox("box", {0, -2, 0}, {1, 1, 1});
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::down(), hit, 10));
  box->transform()->SetPosition({5, -2, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::down(), hit, 10))
      << "no step needed to see the move";
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::down(), hit, 10));
  // Centre -2 plus half the height of 1 gives a top at -1.5.
  EXPECT_NEAR(hit.point.y, -1.5f, 1e-3f);
  // Moving a parent moves the collider too, and so does a new scale.
  GameObject* holder = GameObject::Create("holder");
  // The box keeps its world position at x 5 under the new parent, so lowering the holder by 1
  // takes the top from -1.5 to -2.5.
  box->transform()->SetParent(holder->transform(), true);
  holder->transform()->SetPosition({0, -1, 0});
  Frames(1);
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::down(), hit, 10));
  EXPECT_NEAR(hit.point.y, -2.5f, 1e-3f);
  box->transform()->SetLocalScale({1, 3, 1});
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::down(), hit, 10));
  // Scaled to height 3 about its centre at -3, the box now reaches from -4.5 up to -1.5, and this
  // is seen without a step.
  EXPECT_NEAR(hit.point.y, -1.5f, 1e-3f);
  // A changed designer value is seen after the next step, or at once after Refresh.
  box->center = {0, 0.5f, 0};
  Frames(1);
  // The ray starts at y 5 from here on, because the box grows up to and past the old origin at y
  // 0. The local centre offset is scaled too: 0.5 times 3 lifts the middle from -3 to -1.5, which
  // puts the top at 0.
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit, 10));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  box->size = {1, 2, 1};
  box->Refresh();
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit, 10));
  // Size 2 times scale 3 is a height of 6, so the top is 3 above the middle at -1.5.
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(QueriesTest, ARayBlindToBodiesLeavesTheirBoundsForTheNextRayThatSeesThem) {
  // Ground rays see only the ground layer and skip bringing the bodies'
  // bounds up to date; a later ray that sees bodies must still find each
  // body where the last step left it, however many blind rays came between.
  Layers::Define(8, "Ground");
  BoxCollider* ground = StaticBox("ground", {0, -5, 0}, {20, 1, 20});
  ground->gameObject()->SetLayer(8);
  Rigidbody* box = DynamicBox("box", {0, 0, 0});
  box->SetUseGravity(false);
  box->SetVelocity({0, 0, 75});  // one and a half units per step
  const LayerMask groundOnly = LayerMask::Of(8);
  RaycastHit hit;
  // Six steps of 1.5 take the box to about z 9, still above the ground, which ends at z 10; more
  // steps would make the blind rays miss.
  for (int step = 0; step < 6; ++step) {
    Frames(1);
    const float z = box->position().z;
    for (int blind = 0; blind < 3; ++blind) {
      ASSERT_TRUE(Physics::Raycast({0, 2, z}, Vector3::down(), hit, 10, groundOnly));
      EXPECT_EQ(hit.collider, ground) << "a blind ray passes through the box";
    }
    ASSERT_TRUE(Physics::Raycast({0, 2, z}, Vector3::down(), hit, 10)) << step;
    EXPECT_EQ(hit.collider, box->GetComponent<Collider>()) << "step " << step << " z=" << z;
    // The box is 1 deep, so a ray 1.5 behind its centre clears it. The length of 3 ends at y -1,
    // well above the ground's top at -4.5, so any hit here could only come from stale bounds.
    EXPECT_FALSE(Physics::Raycast({0, 2, z - 1.5f}, Vector3::down(), hit, 3))
        << "nothing where it was";
  }
  // Moved by hand between the rays, it is found where it went.
  box->transform()->SetPosition({3, 0, 0});
  // The blind ray goes first on purpose: it must not use up the pending move that the next ray
  // needs to see.
  ASSERT_TRUE(Physics::Raycast({3, 2, 0}, Vector3::down(), hit, 10, groundOnly));
  EXPECT_EQ(hit.collider, ground);
  ASSERT_TRUE(Physics::Raycast({3, 2, 0}, Vector3::down(), hit, 10));
  EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
}

// The hit names the arm's own collider, but its rigidbody and transform are those of the root that
// carries the body. The distance is 5 less the sphere's radius of 0.5.
TEST_F(QueriesTest, RayHitsTheChildColliderOfACompoundBody) {
  GameObject* root = GameObject::Create("figure");
  Rigidbody* body = root->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  root->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
  GameObject* arm = GameObject::Create("arm", root->transform());
  arm->transform()->SetLocalPosition({3, 0, 0});
  auto* armCollider = arm->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::down(), hit, 10));
  EXPECT_EQ(hit.collider, armCollider);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.transform(), root->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(QueriesTest, SphereCastAndOverlapSphereFindTheirColliders) {
  BoxCollider* wall = StaticBox("wall", {5, 0, 0}, {1, 4, 4});
  BoxCollider* pad = StaticBox("pad", {0, 0, 0}, {1, 1, 1});
  pad->isTrigger = true;
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::right(), hit, 10));
  EXPECT_EQ(hit.collider, wall);
  // The distance is how far the sphere's centre travels: the wall's near face is at x 4.5, and the
  // radius of 0.5 stops it at 4. The pad around the starting point is passed over as a trigger.
  EXPECT_NEAR(hit.distance, 4, 1e-2f);
  std::vector<Collider*> found;
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f, found), 0);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f, found, LayerMask::Everything(),
                                   QueryTriggerInteraction::Collide),
            1);
  // The return value counts this call's finds only, while the results are appended to the vector
  // without clearing it. The pad from the call before therefore still comes first.
  EXPECT_EQ(Physics::OverlapSphere({4.3f, 0, 0}, 0.5f, found), 1);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], pad);
  EXPECT_EQ(found[1], wall);
}

TEST_F(QueriesTest, LayerNamesAndMasks) {
  ScopedLogCapture log;
  Layers::Define(12, "CharacterMoveCollider");
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("CharacterMoveCollider"), 12);
  EXPECT_EQ(Layers::LayerToName(12), "CharacterMoveCollider");
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  // Counted before the mask below is built, since that looks up the same unknown name.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Layers : NameToLayer : no layer named 'Nowhere'"), 1);
  const LayerMask mask = LayerMask::GetMask({"Default", "CharacterMoveCollider", "Nowhere"});
  // The unknown name adds no bit, leaving just bits 0 and 12.
  EXPECT_EQ(mask.value, (1u << 0) | (1u << 12));
  EXPECT_TRUE(mask.Contains(12));
  EXPECT_FALSE(mask.Contains(3));
  // Index 40 lies outside a 32-bit mask and must read as not contained; layer 32 below is likewise
  // one past the last valid index and is refused with a warning.
  EXPECT_FALSE(mask.Contains(40));
  Layers::Define(32, "TooFar");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Layers : Define"), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(QueriesTest, RayStartingInsideAColliderPassesOutOfIt) {
  // The ground sensor casts from the middle of the character's own body.
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  for (int shape = 0; shape < 3; ++shape) {
    GameObject* go = GameObject::Create("body");
    go->transform()->SetPosition({0, 1, 0});
    if (shape == 0) go->AddComponent<BoxCollider>();
    if (shape == 1) go->AddComponent<SphereCollider>();
    if (shape == 2) go->AddComponent<CapsuleCollider>();
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::down(), hit, 3)) << shape;
    EXPECT_EQ(hit.collider->gameObject()->name(), "ground") << shape;
    EXPECT_NEAR(hit.distance, 1, 1e-3f) << shape;
    // Removed at once, so this shape is gone before the next one is created around the same ray
    // origin.
    DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(QueriesTest, BoundsFollowTheShapeWhereTheWorldHasIt) {
  BoxCollider* box = StaticBox("box", {1, 2, 3}, {2, 4, 6});
  Vector3 min, max;
  // Centre plus and minus half the size: x starts at 1 - 1 = 0, y ends at 2 + 2 = 4 and z ends at
  // 3 + 3 = 6.
  ASSERT_TRUE(box->GetBounds(min, max));
  EXPECT_NEAR(min.x, 0, 1e-3f);
  EXPECT_NEAR(max.y, 4, 1e-3f);
  EXPECT_NEAR(max.z, 6, 1e-3f);
  Rigidbody* ball = DynamicBox("ball", {0, 10, 0}, {1, 1, 1});
  Frames(10);
  Vector3 bmin, bmax;
  ASSERT_TRUE(ball->GetComponent<Collider>()->GetBounds(bmin, bmax));
  // Only the midpoint is compared, so this checks that the bounds followed the falling body, not
  // how tightly they fit.
  EXPECT_NEAR((bmin.y + bmax.y) * 0.5f, ball->position().y, 1e-3f);
  box->SetEnabled(false);
  EXPECT_FALSE(box->GetBounds(min, max)) << "out of the world, no bounds";
}

}  // namespace
}  // namespace physics_test
