#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class TrailRendererTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 10, 0});
    cameraObject->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // looking straight down
    camera_ = cameraObject->AddComponent<Camera>();
    runner_ = GameObject::Create("Runner");
    trail_ = runner_->AddComponent<TrailRenderer>();
    trail_->time = 0.5f;
    trail_->minVertexDistance = 0.1f;
    trail_->widthMultiplier = 0.4f;
  }

  // Moves the runner along +z by `step` each frame.
  void Run(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      Vector3 p = runner_->transform()->position();
      p.z += step;
      runner_->transform()->SetPosition(p);
      Engine::Frame(0.02f);
    }
  }

  Camera* camera_ = nullptr;
  GameObject* runner_ = nullptr;
  TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, TheRibbonFollowsAMovingTransformAndEmptiesAfterItsTimeWhenEmissionStops) {
  Run(10, 0.2f);
  ASSERT_EQ(trail_->positionCount(), 10);
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(trail_->GetPosition(i).z, 0.2f * static_cast<float>(i + 1), 1e-5f);
  const Mesh& mesh = trail_->mesh();
  EXPECT_EQ(mesh.vertexCount(), 2 * 10);
  EXPECT_EQ(mesh.triangleCount(), 2 * 9);
  EXPECT_TRUE(mesh.IsValid());

  // Seen from above, the ribbon lies across the path (along x), as wide as set.
  const Vector3 left = mesh.vertices[18];
  const Vector3 right = mesh.vertices[19];
  EXPECT_NEAR((right - left).magnitude(), 0.4f, 1e-4f);
  EXPECT_NEAR(std::abs((right - left).x), 0.4f, 1e-4f);
  // The vertices are in the runner's space, which sits at the head.
  EXPECT_NEAR(((left + right) * 0.5f).magnitude(), 0.0f, 1e-4f);

  // Points live half a second: the oldest go while it runs on.
  Run(20, 0.2f);
  EXPECT_NEAR(trail_->GetPosition(0).z, 6.0f - 0.2f * 24, 0.25f);
  EXPECT_LE(trail_->positionCount(), 26);

  trail_->emitting = false;
  Run(10, 0.2f);
  EXPECT_GT(trail_->positionCount(), 0);
  Run(20, 0.2f);
  EXPECT_EQ(trail_->positionCount(), 0);
  EXPECT_EQ(trail_->drawMesh(), nullptr);
}

TEST_F(TrailRendererTest, StandingStillDropsNoPointsAndATargetIsFollowedInstead) {
  Run(5, 0.0f);
  EXPECT_EQ(trail_->positionCount(), 1);  // the first point only
  Run(5, 0.06f);                          // 0.06 per frame: a point every other frame
  EXPECT_EQ(trail_->positionCount(), 3);

  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetPosition({3, 0, 0});
  trail_->SetTarget(hand->transform());
  EXPECT_EQ(trail_->positionCount(), 0);  // no streak from the old path
  Engine::Frame(0.02f);
  ASSERT_EQ(trail_->positionCount(), 1);
  EXPECT_EQ(trail_->GetPosition(0), Vector3(3, 0, 0));
}

TEST_F(TrailRendererTest, WidthAndColourRunFromHeadToTail) {
  trail_->widthCurve = AnimationCurve::Linear(0, 1, 1, 0);
  trail_->startColor = Color(1, 0, 0, 1);
  trail_->endColor = Color(0, 0, 1, 0);
  Run(5, 0.5f);
  const Mesh& mesh = trail_->mesh();
  ASSERT_EQ(mesh.vertexCount(), 10);
  // Tail first: zero width, end colour; head last: full width, start colour.
  EXPECT_NEAR((mesh.vertices[1] - mesh.vertices[0]).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((mesh.vertices[9] - mesh.vertices[8]).magnitude(), 0.4f, 1e-4f);
  EXPECT_EQ(mesh.colors[0], Color(0, 0, 1, 0));
  EXPECT_EQ(mesh.colors[9], Color(1, 0, 0, 1));
}

}  // namespace
