/*
 * Runs small scenes through the physics step and compares where the bodies end up with values
 * worked out by hand. A test builds its objects, advances time with Frames, then reads the
 * Rigidbody, which holds the physics pose, and the Transform, which can lag behind it under
 * interpolation. One default frame is one fixed step of 0.02 s, so Frames(50) is one second, and
 * the expected numbers depend on that. Tests that loop over cases reset the engine between passes,
 * because objects left from one pass would disturb the next.
 */
#include <cmath>

#include "engine/core/main_loop.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, FreeFallForOneSecondCoversHalfGTSquared) {
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 100, 0});
  ball->AddComponent<SphereCollider>();
  Rigidbody* body = ball->AddComponent<Rigidbody>();
  Frames(50);  // 50 fixed steps of 0.02 s
  const float fallen = 100 - ball->transform()->position().y;
  const float expected = 0.5f * 9.81f * 1.0f * 1.0f;
  // The 1% band is narrower than the error of a plain Euler step. Updating velocity first would
  // cover 9.81 * 0.0004 * 1275 = 5.003 m in 50 steps, 2% more than the expected 4.905 m.
  EXPECT_NEAR(fallen, expected, expected * 0.01f);
  EXPECT_NEAR(body->velocity().y, -9.81f, 9.81f * 0.01f);
  EXPECT_NEAR(body->position().y, ball->transform()->position().y, 1e-5f);
}

TEST_F(BodiesTest, GravityOffAndChangedGravityAreHonoured) {
  Rigidbody* floating = DynamicBox("floating", {0, 10, 0});
  floating->SetUseGravity(false);
  Rigidbody* sideways = DynamicBox("sideways", {10, 10, 0});
  // Set after both bodies exist, so the change has to reach bodies already in the world. The new
  // pull is sideways: after one second the second box moves at 2 m/s along x and has not dropped.
  Physics::SetGravity({2, 0, 0});
  Frames(50);
  EXPECT_NEAR(floating->transform()->position().y, 10, 1e-4f);
  EXPECT_NEAR(sideways->velocity().x, 2, 0.05f);
  EXPECT_NEAR(sideways->transform()->position().y, 10, 1e-4f);
}

TEST_F(BodiesTest, BoxComesToRestOnStaticBox) {
  // Centred at -0.5 with height 1, the ground has its top face at y = 0, so a unit box rests with
  // its centre at 0.5.
  StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* box = DynamicBox("box", {0, 3, 0});
  Frames(300);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
  EXPECT_LT(box->velocity().magnitude(), 0.05f);
  EXPECT_NEAR(box->transform()->position().x, 0, 0.01f);
  // Left alone, a resting body is put to sleep and stays put.
  Frames(200);
  EXPECT_TRUE(box->IsSleeping());
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(BodiesTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40});
  Rigidbody* pusher = DynamicBox("pusher", {-3, 0.5f, 0});
  pusher->SetIsKinematic(true);
  Rigidbody* crate = DynamicBox("crate", {0, 0.5f, 0});
  for (int i = 0; i < 100; ++i) {
    // The transform is moved before each frame and the body picks the pose up in that frame's
    // step. The last pass has i = 99, which puts the pusher at -3 + 4.95 = 1.95.
    pusher->transform()->SetPosition({-3 + 0.05f * static_cast<float>(i), 0.5f, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher->position().x, -3 + 0.05f * 99, 1e-4f);
  EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-4f) << "kinematic bodies ignore gravity";
  // The crate was shoved ahead of the pusher's front face.
  EXPECT_GT(crate->transform()->position().x, pusher->position().x + 0.9f);
}

TEST_F(BodiesTest, MovePositionCarriesAKinematicBodyDuringTheStep) {
  Rigidbody* body = DynamicBox("platform", {0, 0, 0});
  body->SetIsKinematic(true);
  body->MovePosition({1, 2, 3});
  EXPECT_NEAR(body->transform()->position().x, 0, 1e-6f) << "the move happens in the next step";
  Frames(1);
  EXPECT_NEAR(body->transform()->position().x, 1, 1e-5f);
  EXPECT_NEAR(body->transform()->position().z, 3, 1e-5f);
  // One unit covered in one 0.02 s step is 50 units per second.
  EXPECT_NEAR(body->velocity().x, 1 / 0.02f, 0.5f)
      << "a kinematic body moves at the speed it was moved";
}

TEST_F(BodiesTest, SetPositionTeleportsBodyAndTransformAtOnceKeepingVelocity) {
  Rigidbody* body = DynamicBox("box", {0, 50, 0});
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Frames(5);
  body->SetPosition({10, 20, 30});
  EXPECT_NEAR(body->transform()->position().x, 10, 1e-6f);
  EXPECT_NEAR(body->position().z, 30, 1e-6f);
  Frames(1);
  // One step at the kept speed of 1 adds 0.02 to the new x of 10. A teleport that cleared the
  // velocity would leave it at 10.
  EXPECT_NEAR(body->position().x, 10.02f, 1e-4f);
  // Moving the transform by hand teleports too.
  body->transform()->SetPosition({-5, 20, 30});
  Frames(1);
  EXPECT_NEAR(body->position().x, -4.98f, 1e-4f);
}

TEST_F(BodiesTest, ForceModesChangeVelocityByTheirRules) {
  // Force divides by mass and multiplies by the step, giving 0.04. Acceleration skips the mass,
  // 0.08. Impulse skips the step, 2. VelocityChange skips both, 4.
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // mass 2, vector 4, after one 0.02 s step
  } cases[] = {{ForceMode::Force, 4.0f / 2 * 0.02f},
               {ForceMode::Acceleration, 4.0f * 0.02f},
               {ForceMode::Impulse, 4.0f / 2},
               {ForceMode::VelocityChange, 4.0f}};
  for (const Case& c : cases) {
    // Each pass puts its box at the origin, so the box of the pass before has to be gone or the
    // two would overlap.
    Engine::Reset();
    Rigidbody* body = DynamicBox("box", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetMass(2);
    body->AddForce({4, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
  }
}

// An angular acceleration gives the same spin-up whatever the body's mass,
// also when asked for before the body's first step or with an axis frozen.
TEST_F(BodiesTest, TorqueAsAccelerationIgnoresInertiaFromTheFirstStep) {
  struct Case {
    float mass;
    RigidbodyConstraints constraints;
  } cases[] = {{1, RigidbodyConstraints::None},
               {8, RigidbodyConstraints::None},
               {2, RigidbodyConstraints::FreezeRotationX}};
  for (const Case& c : cases) {
    Engine::Reset();
    Rigidbody* body = DynamicBox("box", {0, 0, 0});
    body->SetUseGravity(false);
    body->SetMass(c.mass);
    body->SetConstraints(c.constraints);
    body->AddTorque({0, 5, 0}, ForceMode::Acceleration);
    Frames(1);
    const Vector3 spin = body->angularVelocity();
    // Checked on all three axes because the comparison below reads only y and would miss a NaN in
    // x or z, such as the frozen axis could produce.
    EXPECT_TRUE(std::isfinite(spin.x) && std::isfinite(spin.y) && std::isfinite(spin.z)) << c.mass;
    // 5 rad/s^2 over one 0.02 s step is 0.1 rad/s, the same for masses 1, 2 and 8.
    EXPECT_NEAR(spin.y, 5 * 0.02f, 1e-4f) << c.mass;
  }
}

TEST_F(BodiesTest, FreezeFlagsHoldAxesAndSpinIsCapped) {
  Rigidbody* body = DynamicBox("box", {0, 10, 0});
  body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
  // The spin is asked for while rotation is frozen, so the orientation must not change. The push
  // along x stays free: 1 m/s for 10 steps is 0.2.
  body->SetAngularVelocity({0, 50, 0});
  body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Frames(10);
  EXPECT_NEAR(body->transform()->position().y, 10, 1e-5f);
  EXPECT_NEAR(body->transform()->position().x, 0.2f, 1e-3f);
  EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::Identity()), 1e-2f);

  Rigidbody* spinner = DynamicBox("spinner", {5, 10, 0});
  spinner->SetUseGravity(false);
  spinner->SetAngularVelocity({0, 50, 0});
  Frames(1);
  // Asked for 50 rad/s, the body may keep at most 7; the small extra allows for rounding.
  EXPECT_LE(spinner->angularVelocity().magnitude(), 7.0f + 1e-3f);
}

TEST_F(BodiesTest, ChildCollidersFormOneCompoundBodyWithTheirCentreOfMass) {
  GameObject* root = GameObject::Create("dumbbell");
  root->transform()->SetPosition({0, 5, 0});
  // The body is added before it has colliders, so its mass and centre have to take in the children
  // attached afterwards.
  Rigidbody* body = root->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::Create("end", root->transform());
    // The ends sit at x = 1 and x = 3. Being equal spheres, they balance at 2, away from the
    // root's own origin.
    end->transform()->SetLocalPosition({x + 2, 0, 0});
    end->AddComponent<SphereCollider>();
  }
  Frames(1);
  EXPECT_NEAR(body->centerOfMass().x, 2, 1e-4f);
  std::vector<Collider*> parts;
  root->GetComponentsInChildren<Collider>(parts);
  ASSERT_EQ(parts.size(), 2u);
  for (Collider* c : parts) EXPECT_EQ(c->attachedRigidbody(), body);
  // The child objects ride along with the body.
  const float y = parts[0]->transform()->position().y;
  EXPECT_LT(y, 5);
  EXPECT_NEAR(parts[1]->transform()->position().y, y, 1e-4f);
}

TEST_F(BodiesTest, InterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
  Rigidbody* body = DynamicBox("box", {0, 0, 0});
  body->SetUseGravity(false);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  body->SetVelocity({1, 0, 0});
  Frames(1);         // one step: physics at 0.02
  Frames(1, 0.01f);  // no step; half way through the next one
  // Physics is at 0.02 while the drawn pose is half way from 0 to 0.02, so the transform shows
  // 0.01. Drawing runs up to one step behind the body.
  EXPECT_NEAR(body->position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(body->transform()->position().x, 0.01f, 1e-4f);
  Frames(1, 0.01f);  // a step at 0.04, drawn at its start
  EXPECT_NEAR(body->position().x, 0.04f, 1e-5f);
  EXPECT_NEAR(body->transform()->position().x, 0.02f, 1e-4f);
}

TEST_F(BodiesTest, SameRunGivesTheSamePosesBitForBit) {
  auto run = [] {
    // Both runs must start from the same empty engine. The reset also removes the previous run's
    // bodies, which is why a run returns plain floats and not Rigidbody pointers.
    Engine::Reset();
    StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
      Rigidbody* rb =
          DynamicBox("box", {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                             0.2f * static_cast<float>(i % 2)});
      rb->SetAngularVelocity({0.5f, 1, 0});
      bodies.push_back(rb);
    }
    Frames(150);
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
      const Vector3 p = rb->position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  // Compares floats exactly, with no tolerance. Near-equal poses are not enough, since a tiny
  // difference grows as boxes tumble and hit each other.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(BodiesTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  // The body moves 3 units per step: the world's threshold, when set, decides
  // whether that is fast enough to sweep.
  struct Case {
    CollisionDetectionMode mode;
    float worldThreshold;
    bool stopped;
  } cases[] = {{CollisionDetectionMode::Discrete, 0, false},
               {CollisionDetectionMode::Continuous, 0, true},
               {CollisionDetectionMode::ContinuousSpeculative, 0, true},
               {CollisionDetectionMode::Continuous, 2, true},
               {CollisionDetectionMode::Continuous, 4, false},
               {CollisionDetectionMode::ContinuousSpeculative, 4, false}};
  for (const Case& c : cases) {
    Engine::Reset();
    World().SetContinuousThreshold(c.worldThreshold);
    // From z = 0 the steps end at 3 and then 6, while the wall spans 4.95 to 5.05. No step ends in
    // contact with it, so only a sweep along the path can find it.
    StaticBox("wall", {0, 0, 5}, {4, 4, 0.1f});
    GameObject* go = GameObject::Create("bullet");
    go->AddComponent<SphereCollider>()->radius = 0.1f;
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetCollisionDetectionMode(c.mode);
    body->SetVelocity({0, 0, 150});  // 3 units per step, thirty times the wall's thickness
    Frames(10);
    // Staying below 5 means the wall held. Unstopped, ten steps of 3 units would carry the body to
    // 30. With a threshold of 2 the 3 units count as fast; with 4 they do not, so even the
    // continuous modes pass through.
    EXPECT_EQ(body->position().z < 5, c.stopped) << static_cast<int>(c.mode) << " threshold "
                                                 << c.worldThreshold << " z=" << body->position().z;
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(BodiesTest, BodyAsleepOnAStaticColliderFallsWhenTheColliderIsMovedAway) {
  BoxCollider* shelf = StaticBox("shelf", {0, -0.5f, 0}, {4, 1, 4});
  Rigidbody* box = DynamicBox("box", {0, 0.5f, 0});
  Frames(250);
  // Without a sleeping body the rest would prove nothing, because an awake one falls anyway.
  // Moving a static collider has to wake whatever rested on it.
  ASSERT_TRUE(box->IsSleeping());
  shelf->transform()->SetPosition({10, -0.5f, 0});
  // Half a second of free fall is about 1.2 m, which takes the box from 0.5 to well below 0.
  Frames(25);
  EXPECT_FALSE(box->IsSleeping());
  EXPECT_LT(box->position().y, 0);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(BodiesTest, DragSlowsABodyByOneOverOnePlusDragTimesTheStep) {
  Rigidbody* body = DynamicBox("box", {0, 0, 0});
  body->SetUseGravity(false);
  body->SetDrag(2);
  body->SetVelocity({10, 0, 0});
  Frames(1);
  EXPECT_NEAR(body->velocity().x, 10 / (1 + 2 * 0.02f), 1e-3f);
  Frames(49);
  // The factor 1 / 1.04 applies once per step, so after 50 steps about 1.41 of the original 10 is
  // left.
  EXPECT_NEAR(body->velocity().x, 10 * std::pow(1 / (1 + 2 * 0.02f), 50.0f), 1e-2f);
}

TEST_F(BodiesTest, FrictionSetsHowFarASlidingBoxGoes) {
  // A contact's friction is the product of both sides' (the ground keeps
  // 0.6): a box sent off at 3 m/s stops after v^2 / (2 mu g).
  for (const float friction : {0.6f, 0.1f}) {
    SCOPED_TRACE(friction);
    StaticBox("ground", {0, -0.5f, 0}, {40, 1, 4});
    Rigidbody* box = DynamicBox("box", {-15, 0.5f, 0});
    box->SetFriction(friction);
    EXPECT_FLOAT_EQ(box->friction(), friction);
    // Lets the box settle into contact first, so friction acts from the start of the slide.
    Frames(5);
    box->SetVelocity({3, 0, 0});
    Frames(400);
    // Friction 0.6 gives mu = 0.36 and a slide of about 1.27 m; 0.1 gives 0.06 and about 7.65 m.
    // The slower stop takes some 5.1 s, within the 8 s simulated, and ends on the ground, which
    // reaches from x = -20 to 20.
    const float mu = 0.6f * friction;
    EXPECT_NEAR(box->transform()->position().x + 15, 9 / (2 * mu * 9.81f),
                0.15f * 9 / (2 * mu * 9.81f));
    // Clears this pass's ground and box before the next pass builds new ones in the same place.
    testing_support::ResetEngine();
  }
}

TEST_F(BodiesTest, SceneLoadEmptiesTheWorldButKeepsSurvivorsSimulated) {
  SceneManager::Register("course", [] {
    StaticBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    DynamicBox("crate", {0, 2, 0});
    GameObject* keeper = GameObject::Create("keeper");
    keeper->transform()->SetPosition({0, 50, 0});
    keeper->AddComponent<SphereCollider>();
    keeper->AddComponent<Rigidbody>();
    DontDestroyOnLoad(keeper);
  });
  SceneManager::Register("menu", [] {});
  SceneManager::LoadSceneImmediate("course");
  Frames(10);
  EXPECT_EQ(World().colliderCount(), 3);
  // Unlike LoadSceneImmediate above, this load is followed by a frame before the counts are read.
  // Ground and crate then leave the world and only the keeper's collider and body remain.
  SceneManager::LoadScene("menu");
  Frames(1);
  EXPECT_EQ(World().colliderCount(), 1);
  EXPECT_EQ(World().bodyCount(), 1);
  GameObject* keeper = GameObject::Find("keeper");
  ASSERT_NE(keeper, nullptr);
  const float y = keeper->transform()->position().y;
  Frames(10);
  EXPECT_LT(keeper->transform()->position().y, y) << "the survivor still falls";
  RaycastHit hit;
  // The ray runs from y = 10 to y = -10 and would cross the old ground's top at 0. The keeper,
  // still near 50, is above its start and cannot be hit.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20)) << "the old ground is gone";
}

}  // namespace
}  // namespace physics_test
