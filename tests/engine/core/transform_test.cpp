/*
 * Checks how poses, activity and order pass through a tree of transforms. The tests change a
 * parent or move a child, then read the child's world or local values, which must follow from the
 * whole chain above it. They also cover the lookups by name and path, the refusal of a cycle, and
 * the stamp that tells a child that something above it has moved.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

class TransformTest : public testing_support::EngineTest {};

// Compares each axis with a small tolerance, since rotating and scaling floats rarely gives exact
// numbers.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ChildFollowsParentPoseAndScale) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  parent->transform()->SetPosition({1, 2, 3});
  parent->transform()->SetRotation(Quaternion::AngleAxis(90, Vector3::up()));
  parent->transform()->SetLocalScale({2, 2, 2});
  // Scale applies first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0), and the parent's (1, 2, 3) makes it (3, 2, 3).
  child->transform()->SetLocalPosition({0, 0, 1});
  // Parent's forward is +x after +90 degrees about up; scale doubles the offset.
  ExpectNear(child->transform()->position(), {3, 2, 3});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  // Setting the world position writes the matching local one.
  child->transform()->SetPosition({1, 2, 5});
  // The same steps backwards: (1, 2, 5) minus the parent's position is (0, 0, 2), turning it back
  // gives (-2, 0, 0), and halving gives (-1, 0, 0).
  ExpectNear(child->transform()->localPosition(), {-1, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint(
                 parent->transform()->TransformPoint({0.3f, -1, 2})),
             {0.3f, -1, 2});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseAndUpdatesActivity) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->transform()->SetPosition({5, 0, 0});
  b->transform()->SetPosition({0, 1, 0});
  b->SetActive(false);
  auto* c = GameObject::Create("c", a->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  // With true, the world position 5 + 1 = 6 on x is kept, so the local position has to change
  // under b. Activity is not kept: c takes on the inactive state of its new parent.
  c->transform()->SetParent(b->transform(), true);
  ExpectNear(c->transform()->position(), {6, 0, 0});
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_EQ(b->transform()->Find("c"), c->transform());
  EXPECT_EQ(a->transform()->childCount(), 0);
  // A cycle is refused.
  b->transform()->SetParent(c->transform());
  EXPECT_EQ(b->transform()->parent(), nullptr);
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
  auto* root = GameObject::Create("root");
  auto* first = GameObject::Create("first", root->transform());
  auto* second = GameObject::Create("second", root->transform());
  auto* deep = GameObject::Create("deep", second->transform());
  // Find follows a path one level at a time from this transform, while FindDeep takes a bare name
  // and looks below the direct children too.
  EXPECT_EQ(root->transform()->Find("second/deep"), deep->transform());
  EXPECT_EQ(root->transform()->Find("second/missing"), nullptr);
  EXPECT_EQ(root->transform()->FindDeep("deep"), deep->transform());
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), second->transform());
  // Moving the second child to the front pushes this one from index 0 to 1.
  EXPECT_EQ(first->transform()->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ChangeStampGrowsWhenAnAncestorMoves) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  const auto before = child->transform()->changeStamp();
  parent->transform()->SetPosition({0, 1, 0});
  // Only the parent was touched, so the child's stamp has to take its ancestors into account.
  EXPECT_GT(child->transform()->changeStamp(), before);
}

}  // namespace
