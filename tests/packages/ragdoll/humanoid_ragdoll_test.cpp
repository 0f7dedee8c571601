#include "packages/ragdoll/humanoid_ragdoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "packages/ragdoll/ragdoll_muscles.h"
#include "support/engine_fixture.h"

namespace ragdoll_test {
namespace {

using engine::Vector3;
using packages::ragdoll::Bone;
using packages::ragdoll::BuildHumanoid;
using packages::ragdoll::kBoneCount;
using packages::ragdoll::RagdollFigure;

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class RagdollTest : public testing_support::EngineTest {
 protected:
  RagdollFigure Build(const Vector3& at) {
    engine::GameObject* root = engine::GameObject::Create("Figure");
    root->transform()->SetPosition(at);
    return BuildHumanoid(root->transform());
  }

  /// Largest gap of any joint of the figure, and every body still a number.
  static float WorstJointGap(const RagdollFigure& figure) {
    float worst = 0;
    for (engine::GameObject* bone : figure.bones) {
      std::vector<engine::Joint*> joints;
      bone->GetComponents(joints);
      for (engine::Joint* j : joints) worst = std::fmax(worst, j->Separation());
    }
    return worst;
  }
  static bool AllFinite(const RagdollFigure& figure) {
    for (engine::Rigidbody* body : figure.bodies) {
      if (!Finite(body->position()) || !Finite(body->velocity())) return false;
    }
    return true;
  }

  /// Straight steps of 1 x 0.25 x 1 going down +z from the origin, 3 wide.
  static void MakeSteps(int count) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* step = engine::GameObject::Create("Step");
      step->transform()->SetPosition({0, -0.125f - 0.25f * i, 0.5f + i});
      step->transform()->SetLocalScale({3, 0.25f, 1});
      step->AddComponent<engine::BoxCollider>();
    }
  }
};

TEST_F(RagdollTest, BuildsElevenJointedBodiesHipsFirst) {
  const RagdollFigure figure = Build({0, 0, 0});
  int joints = 0;
  float mass = 0;
  for (int i = 0; i < kBoneCount; ++i) {
    ASSERT_NE(figure.bones[static_cast<size_t>(i)], nullptr);
    std::vector<engine::Joint*> found;
    figure.bones[static_cast<size_t>(i)]->GetComponents(found);
    joints += static_cast<int>(found.size());
    mass += figure.bodies[static_cast<size_t>(i)]->mass();
  }
  // Every bone but the hips hangs from its parent by exactly one joint.
  EXPECT_EQ(joints, kBoneCount - 1);
  EXPECT_NEAR(mass, 10, 0.2f);
  // The hips come first in the hierarchy, so a figure's first body is its root.
  std::vector<engine::Rigidbody*> bodies;
  figure.bone(Bone::Hips)->transform()->parent()->gameObject()->GetComponentsInChildren(bodies);
  ASSERT_FALSE(bodies.empty());
  EXPECT_EQ(bodies.front(), figure.body(Bone::Hips));
  // Each limb's joint is covered by a drawn ball at least as wide as the
  // limb, so however the joint bends no gap opens between the two parts.
  for (Bone limb :
       {Bone::LeftUpperArm, Bone::LeftLowerArm, Bone::RightUpperArm, Bone::RightLowerArm,
        Bone::LeftUpperLeg, Bone::LeftLowerLeg, Bone::RightUpperLeg, Bone::RightLowerLeg}) {
    engine::GameObject* bone = figure.bone(limb);
    const auto* joint = bone->GetComponent<engine::Joint>();
    const auto* capsule = bone->GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(joint && capsule) << BoneName(limb);
    const engine::Vector3 anchor = bone->transform()->TransformPoint(joint->anchor);
    const bool covered =
        std::any_of(figure.renderers.begin(), figure.renderers.end(), [&](engine::Renderer* r) {
          const engine::Bounds b = r->bounds();
          return engine::Vector3::Distance(b.center, anchor) < 0.002f &&
                 b.extents.x >= capsule->radius && b.extents.z >= capsule->radius;
        });
    EXPECT_TRUE(covered) << BoneName(limb) << ": the joint shows a gap";
  }
}

// Counts the collisions a part of a figure starts, by whom they are with.
class TouchLog : public engine::Behaviour {
 public:
  const RagdollFigure* own = nullptr;
  int withOwnParts = 0;
  int withOthers = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    const bool mine =
        std::find(own->bodies.begin(), own->bodies.end(), c.rigidbody) != own->bodies.end();
    (mine ? withOwnParts : withOthers) += c.rigidbody ? 1 : 0;
  }
};

TEST_F(RagdollTest, AFiguresPartsNeverCollideWithEachOtherButWithAnotherFigure) {
  // One figure crumples onto the floor, its limbs folding over each other;
  // a second one drops onto it.
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->transform()->SetLocalScale({10, 1, 10});
  floor->AddComponent<engine::BoxCollider>();
  const RagdollFigure lower = Build({0, 0, 0});
  const RagdollFigure upper = Build({0.05f, 1.2f, 0.1f});
  std::vector<TouchLog*> logs;
  for (engine::GameObject* bone : lower.bones) {
    TouchLog* log = bone->AddComponent<TouchLog>();
    log->own = &lower;
    logs.push_back(log);
  }
  lower.bodies[0]->SetAngularVelocity({4, 0, 3});
  Frames(150);
  int own = 0;
  int others = 0;
  for (const TouchLog* log : logs) {
    own += log->withOwnParts;
    others += log->withOthers;
  }
  EXPECT_EQ(own, 0);
  EXPECT_GT(others, 0) << "the upper figure landed on the lower one";
  EXPECT_TRUE(AllFinite(lower));
  EXPECT_TRUE(AllFinite(upper));
}

TEST_F(RagdollTest, StandsStillWhileKinematicAndFallsInOnePiece) {
  const RagdollFigure figure = Build({0, 0.01f, 0});
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
  for (engine::Rigidbody* body : figure.bodies) body->SetIsKinematic(true);
  const Vector3 head = figure.body(Bone::Head)->position();
  Frames(50);
  EXPECT_EQ(figure.body(Bone::Head)->position(), head);

  for (engine::Rigidbody* body : figure.bodies) body->SetIsKinematic(false);
  Frames(150);
  EXPECT_TRUE(AllFinite(figure));
  EXPECT_LT(WorstJointGap(figure), 0.05f);
  // It crumples onto the floor, not through it.
  EXPECT_GT(figure.body(Bone::Hips)->position().y, 0.0f);
  EXPECT_LT(figure.body(Bone::Head)->position().y, 1.2f);
}

TEST_F(RagdollTest, HoldsTogetherWhenItsHipsAreDrivenDownTheStepsAndOffTheEnd) {
  MakeSteps(30);
  const RagdollFigure figure = Build({0, 0.01f, 0.5f});
  for (engine::Rigidbody* body : figure.bodies) {
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  }
  engine::Rigidbody* hips = figure.body(Bone::Hips);
  hips->SetMass(hips->mass() * 3.3811023f);
  engine::GameObject::Create("Muscles")
      ->AddComponent<packages::ragdoll::RagdollMuscles>()
      ->SetFigure(figure);
  float worstGap = 0;
  float hipsHeight = 0;
  float neckHeight = 0;
  float lean = 0;
  int samples = 0;
  // Three seconds at 6 units per second: the last step is passed after five.
  for (int i = 0; i < 400; ++i) {
    const Vector3 v = hips->velocity();
    hips->SetVelocity({0, v.y, 6});
    Frames(1);
    ASSERT_TRUE(AllFinite(figure)) << "frame " << i;
    worstGap = std::fmax(worstGap, WorstJointGap(figure));
    if (i >= 50 && i < 250) {
      // On the stairs: the hips ride above the step under them, the head
      // above the hips (a dragged sack would lie flat).
      const Vector3 p = hips->position();
      hipsHeight += p.y + 0.25f * std::floor(p.z);
      const Vector3 neck = figure.body(Bone::Head)->position() - p;
      neckHeight += neck.y;
      lean += std::atan2(std::fabs(neck.z), neck.y) * 57.29578f;
      ++samples;
    }
    if (i == 150) {
      EXPECT_NEAR(hips->position().z, 0.5f + 18, 1.5f);
    }
  }
  EXPECT_LT(worstGap, 0.1f);
  EXPECT_GT(hipsHeight / samples, 0.2f);
  EXPECT_LT(hipsHeight / samples, 0.6f);
  EXPECT_GT(neckHeight / samples, 0.3f);
  EXPECT_LT(lean / samples, 30.0f);
  // Past the end it tumbles down freely.
  EXPECT_LT(hips->position().y, -12.0f);
}

TEST_F(RagdollTest, MusclesStandTheFigureUpAndTurnItToItsTravel) {
  engine::GameObject* root = engine::GameObject::Create("Figure");
  root->transform()->SetPositionAndRotation({0, 5, 0}, engine::Quaternion::Euler(40, 0, 25));
  const RagdollFigure figure = BuildHumanoid(root->transform());
  for (engine::Rigidbody* body : figure.bodies) body->SetUseGravity(false);
  auto* muscles =
      engine::GameObject::Create("Muscles")->AddComponent<packages::ragdoll::RagdollMuscles>();
  muscles->SetFigure(figure);
  engine::Rigidbody* hips = figure.body(Bone::Hips);
  for (int i = 0; i < 50; ++i) {
    hips->SetVelocity({3, 0, 0});
    Frames(1);
  }
  // Upright and heading +x, the way it moves, with the stride under way
  // (the swinging legs rock the hips a little).
  EXPECT_LT(engine::Quaternion::Angle(hips->rotation(), engine::Quaternion::Euler(0, 90, 0)),
            10.0f);
  const Vector3 neck = figure.body(Bone::Head)->position() - hips->position();
  EXPECT_GT(neck.y, 0.35f);
  EXPECT_GT(muscles->Phase(), 0.0f);
  EXPECT_TRUE(AllFinite(figure));

  // Kinematic bodies are left alone.
  for (engine::Rigidbody* body : figure.bodies) body->SetIsKinematic(true);
  const engine::Quaternion held = hips->rotation();
  Frames(10);
  EXPECT_NEAR(engine::Quaternion::Angle(hips->rotation(), held), 0, 0.01f);
}

}  // namespace
}  // namespace ragdoll_test
