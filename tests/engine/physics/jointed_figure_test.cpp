#include "jointed_figure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class JointedFigureTest : public PhysicsTest {
 protected:
  // Runs `frames` frames, tracking the worst joint gap and any non-finite pose.
  void Run(const JointedFigure& figure, int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      for (Joint* j : figure.joints) {
        EXPECT_TRUE(j->isActive()) << j->gameObject()->name();
        worstGap = std::max(worstGap, j->Separation());
      }
      for (Rigidbody* rb : figure.bodies) {
        const Vector3 p = rb->position();
        const Vector3 v = rb->velocity();
        if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) sawNaN = true;
      }
    }
  }

  static float FastestBody(const JointedFigure& figure) {
    float fastest = 0;
    for (Rigidbody* rb : figure.bodies) {
      fastest = std::max(fastest, rb->velocity().magnitude());
      fastest =
          std::max(fastest, rb->angularVelocity().magnitude() * 0.2f);  // a 20 cm limb's tip speed
    }
    return fastest;
  }

  float worstGap = 0;
  bool sawNaN = false;
};

TEST_F(JointedFigureTest, FigureDroppedDownTheStairsStaysTogetherAndComesToRest) {
  // Shoved down the stairs at different speeds, each run tumbling its own way.
  for (float shove : {1.0f, 3.0f, 6.0f}) {
    Engine::Reset();
    worstGap = 0;
    sawNaN = false;
    BuildStaircase(40);
    JointedFigure figure = BuildJointedFigure({0, 1.3f, 1.5f});
    ASSERT_EQ(figure.bodies.size(), 11u);
    ASSERT_EQ(figure.joints.size(), 10u);
    Run(figure, 1);
    for (Rigidbody* rb : figure.bodies) rb->SetVelocity({0, 0, shove});
    Run(figure, 20 * 50);
    EXPECT_FALSE(sawNaN) << shove;
    EXPECT_LT(worstGap, 0.05f) << shove;
    EXPECT_LT(FastestBody(figure), 0.1f) << "the figure has come to rest; shove " << shove;
    // It went down the stairs, not up or through them.
    EXPECT_GT(figure.bodies[0]->position().z, 2.0f) << shove;
    EXPECT_LT(figure.bodies[0]->position().y, 0.0f) << shove;
    EXPECT_GT(figure.bodies[0]->position().y, -10.5f) << shove;
  }
}

TEST_F(JointedFigureTest, SwitchingEveryBodyToKinematicAndBackDoesNotExplodeIt) {
  BuildStaircase(40);
  JointedFigure figure = BuildJointedFigure({0, 1.3f, 1.5f});
  Run(figure, 8 * 50);
  const float settlingGap = worstGap;
  worstGap = 0;
  std::vector<Vector3> before;
  for (Rigidbody* rb : figure.bodies) before.push_back(rb->position());
  for (Rigidbody* rb : figure.bodies) rb->SetIsKinematic(true);
  Run(figure, 25);
  for (size_t i = 0; i < figure.bodies.size(); ++i) {
    EXPECT_NEAR(Vector3::Distance(figure.bodies[i]->position(), before[i]), 0, 1e-4f)
        << "kinematic bodies hold still";
  }
  for (Rigidbody* rb : figure.bodies) rb->SetIsKinematic(false);
  float fastest = 0;
  for (int i = 0; i < 100; ++i) {
    Run(figure, 1);
    fastest = std::max(fastest, FastestBody(figure));
  }
  EXPECT_FALSE(sawNaN);
  EXPECT_LT(settlingGap, 0.05f);
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_LT(fastest, 3.0f);
  for (size_t i = 0; i < figure.bodies.size(); ++i) {
    EXPECT_LT(Vector3::Distance(figure.bodies[i]->position(), before[i]), 0.5f)
        << figure.bodies[i]->gameObject()->name();
  }
}

TEST_F(JointedFigureTest, ReloadingWhileFiguresTumbleLeavesNoContactNamingAGoneBody) {
  // Figures thrown down the stairs into each other, and a shelf under them
  // that moves every frame (moving a static collider wakes what touches it,
  // through the contacts). The scene is reloaded mid-tumble, while fast limbs
  // hold predictive contacts; every body it frees must take all its contacts.
  SceneManager::Register("tumble", [] {
    BuildStaircase(12);
    StaticBox("Shelf", {0, -1.2f, 4.5f}, {3, 0.2f, 1});
    for (int i = 0; i < 3; ++i) {
      const float f = static_cast<float>(i);
      JointedFigure figure =
          BuildJointedFigure({0.25f * f - 0.25f, 1.4f + 1.1f * f, 1.5f + 0.6f * f});
      for (Rigidbody* rb : figure.bodies) rb->SetVelocity({0, -8 - 2 * f, 6});
    }
  });
  int64_t faults = PhysicsWorld::membershipFaults();
  int tumbled = 0;
  for (int frames :
       {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 0}) {
    SceneManager::LoadSceneImmediate("tumble");
    EXPECT_EQ(PhysicsWorld::membershipFaults(), faults)
        << "reloaded after " << tumbled << " frames";
    faults = PhysicsWorld::membershipFaults();
    GameObject* shelf = GameObject::Find("Shelf");
    ASSERT_NE(shelf, nullptr);
    for (int i = 0; i < frames; ++i) {
      shelf->transform()->SetPosition(shelf->transform()->position() + Vector3(0, 0, 0.01f));
      Frames(1);
    }
    tumbled = frames;
  }
  EXPECT_EQ(World().bodyCount(), 33);
}

TEST_F(JointedFigureTest, FigureFrozenFromTheStartHangsInTheAirThenFalls) {
  // The racers keep their figures kinematic until they first move.
  BuildStaircase(5);
  JointedFigure figure = BuildJointedFigure({0, 3, 1.5f});
  for (Rigidbody* rb : figure.bodies) rb->SetIsKinematic(true);
  Run(figure, 20);
  EXPECT_NEAR(figure.bodies[0]->position().y, 3, 1e-5f);
  for (Rigidbody* rb : figure.bodies) rb->SetIsKinematic(false);
  Run(figure, 30);
  EXPECT_LT(figure.bodies[0]->position().y, 2.5f);
  EXPECT_FALSE(sawNaN);
  EXPECT_LT(worstGap, 0.05f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

using JointsTest = PhysicsTest;

TEST_F(JointsTest, HingeHoldsItsAnchorAndWaitsForALateBody) {
  // A door hanging from a frame that appears only later.
  GameObject* frame = GameObject::Create("frame");
  frame->SetActive(false);
  frame->transform()->SetPosition({0, 2, 0});
  frame->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
  Rigidbody* frameBody = frame->AddComponent<Rigidbody>();
  frameBody->SetIsKinematic(true);
  Rigidbody* door = DynamicBox("door", {0.6f, 2, 0}, {1, 0.1f, 0.1f});
  auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
  hinge->connectedBody = frameBody;
  hinge->anchor = {-0.6f, 0, 0};
  hinge->axis = {0, 0, 1};
  Frames(5);
  EXPECT_FALSE(hinge->isActive()) << "no joint while its partner is out of the world";
  door->SetPosition({0.6f, 2, 0});
  door->SetVelocity({0, 0, 0});
  frame->SetActive(true);
  float lowest = 2;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    EXPECT_TRUE(hinge->isActive());
    EXPECT_LT(hinge->Separation(), 0.02f);
    // It swings about the hinge: always 0.6 from the anchor, never off its plane.
    EXPECT_NEAR(Vector3::Distance(door->position(), {0, 2, 0}), 0.6f, 0.02f);
    EXPECT_NEAR(door->position().z, 0, 0.01f);
    lowest = std::min(lowest, door->position().y);
  }
  EXPECT_LT(lowest, 1.45f) << "it swung right down under the anchor";
}

TEST_F(JointsTest, JointWhoseBodyIsDestroyedSwitchesOffWithAWarning) {
  ScopedLogCapture log;
  Rigidbody* anchorBody = DynamicBox("anchor", {0, 5, 0});
  anchorBody->SetIsKinematic(true);
  Rigidbody* weight = DynamicBox("weight", {0, 4, 0}, {0.3f, 0.3f, 0.3f});
  auto* joint = weight->gameObject()->AddComponent<ConeTwistJoint>();
  joint->connectedBody = anchorBody;
  joint->anchor = {0, 0.5f, 0};
  Frames(20);
  EXPECT_TRUE(joint->isActive());
  EXPECT_NEAR(weight->position().y, 4, 0.02f);
  Destroy(anchorBody->gameObject());
  Frames(25);
  EXPECT_FALSE(joint->isActive());
  EXPECT_LT(weight->position().y, 3.5f) << "it falls instead of hanging from the world";
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "Joint : Build : the body connected to 'weight' is destroyed"),
      1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(JointsTest, LimitsStopABarDroopingFromItsJoint) {
  // A 1 m bar held at one end, level at first; gravity swings it down until
  // its joint's limit (30 degrees) holds it, or it hangs straight when free.
  enum class Kind { FreeHinge, LimitedHinge, Cone };
  struct Case {
    Kind kind;
    float expectedDroopDegrees;
  } cases[] = {{Kind::FreeHinge, 90}, {Kind::LimitedHinge, 30}, {Kind::Cone, 30}};
  for (const Case& c : cases) {
    Engine::Reset();
    Rigidbody* post = DynamicBox("post", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    post->SetIsKinematic(true);
    Rigidbody* bar = DynamicBox("bar", {0.5f, 0, 0}, {1, 0.05f, 0.05f});
    // Damped, so it settles where gravity and the limit leave it.
    bar->SetDrag(3);
    bar->SetAngularDrag(3);
    Joint* joint = nullptr;
    if (c.kind == Kind::Cone) {
      auto* cone = bar->gameObject()->AddComponent<ConeTwistJoint>();
      cone->axis = {1, 0, 0};
      cone->swing1Limit = 30;
      cone->swing2Limit = 30;
      joint = cone;
    } else {
      auto* hinge = bar->gameObject()->AddComponent<HingeJoint>();
      hinge->axis = {0, 0, 1};
      hinge->useLimits = c.kind == Kind::LimitedHinge;
      hinge->limitMin = -30;
      hinge->limitMax = 30;
      joint = hinge;
    }
    joint->connectedBody = post;
    joint->anchor = {-0.5f, 0, 0};
    Frames(400);
    const Vector3 along = bar->rotation() * Vector3::right();
    const float droop = std::asin(std::clamp(-along.y, -1.0f, 1.0f)) * 180 / 3.14159265f;
    EXPECT_NEAR(droop, c.expectedDroopDegrees, 4) << static_cast<int>(c.kind);
    EXPECT_LT(joint->Separation(), 0.01f);
  }
}

}  // namespace
}  // namespace physics_test
