/*
 * These tests drive virtual cameras through a brain placed on the real camera's object and read
 * transforms after stepping frames. A virtual camera first poses its own rig by offset, damping
 * and aiming; the brain then picks one by priority and moves the real camera to it, by a cut or a
 * blend. The checks therefore look at either the rig or the real camera, and a change shows only
 * after the next `Frames` call.
 */
#include "packages/virtual_camera/virtual_camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "packages/virtual_camera/virtual_camera_brain.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;
using packages::virtual_camera::VirtualCamera;
using packages::virtual_camera::VirtualCameraBrain;

class VirtualCameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    brain = cameraObject->AddComponent<VirtualCameraBrain>();
    target = engine::GameObject::Create("Target")->transform();
  }

  static VirtualCamera* AddVirtualCamera(const char* name, Vector3 position, int priority) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto* virtualCamera = object->AddComponent<VirtualCamera>();
    virtualCamera->priority = priority;
    // Noise would shift the real camera and spoil the exact position checks, so the rigs start
    // without it; the noise test turns the gain up itself.
    virtualCamera->noise.amplitudeGain = 0;
    return virtualCamera;
  }

  static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  engine::Camera* camera = nullptr;
  VirtualCameraBrain* brain = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(VirtualCameraTest, AFollowingCameraKeepsItsOffsetInItsOwnFrame) {
  VirtualCamera* follow = AddVirtualCamera("Follow", {}, 10);
  follow->follow = target;
  follow->followOffset = {0, 1, -5};
  target->SetPosition({2, 3, 4});
  follow->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking along +x
  Frames(1);
  // Yawed by 90 degrees, the offset's -5 along z becomes -5 along x: (2, 3, 4) + (-5, 1, 0) = (-3,
  // 4, 4).
  ExpectNear(follow->transform()->position(), {2 - 5, 4, 4});
  ExpectNear(camera->transform()->position(), {-3, 4, 4});

  VirtualCamera* watcher = AddVirtualCamera("Watcher", {0, 0, 0}, 20);
  watcher->lookAt = target;
  Frames(1);
  // The watcher stands at the origin, so the direction to the target is simply the target's
  // position, normalized.
  ExpectNear(watcher->transform()->forward(), Vector3{2, 3, 4}.normalized());
}

TEST_F(VirtualCameraTest, DampingLetsTheFollowedPointCatchUp) {
  VirtualCamera* follow = AddVirtualCamera("Follow", {}, 10);
  follow->follow = target;
  follow->followOffset = {};
  follow->followDamping = 0.2f;
  // This frame settles the rig on the target at the origin, so the jump to 10 starts from a known
  // place.
  Frames(1);
  target->SetPosition({10, 0, 0});
  Frames(1);
  const float early = follow->transform()->position().x;
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 5);
  Frames(100);
  EXPECT_NEAR(follow->transform()->position().x, 10, 1e-2);
}

TEST_F(VirtualCameraTest, TheBrainCutsToTheFirstCameraAndBlendsToTheNext) {
  VirtualCamera* a = AddVirtualCamera("A", {0, 0, 0}, 10);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(camera->transform()->position(), {0, 0, 0});

  brain->blendTime = 1.0f;
  VirtualCamera* b = AddVirtualCamera("B", {10, 0, 0}, 20);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  // The frame that starts the blend still shows A's pose.
  ExpectNear(camera->transform()->position(), {0, 0, 0});
  // About half of the one-second blend; the wide bounds of 3 and 7 leave room for easing.
  Frames(25);
  const float halfway = camera->transform()->position().x;
  EXPECT_GT(halfway, 3);
  EXPECT_LT(halfway, 7);
  Frames(30);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(camera->transform()->position(), {10, 0, 0});

  // Switching the higher one off goes back to the other, also by a blend.
  b->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_TRUE(brain->IsBlending());
}

TEST_F(VirtualCameraTest, OnEqualPrioritiesTheLatestLiveCameraWins) {
  VirtualCamera* a = AddVirtualCamera("A", {1, 0, 0}, 10);
  VirtualCamera* b = AddVirtualCamera("B", {2, 0, 0}, 10);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  a->SetEnabled(false);
  // Enabling again makes A the latest, so creation order doesn't decide. No frame runs in between.
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

TEST_F(VirtualCameraTest, NoiseMovesTheRealCameraByItsGains) {
  VirtualCamera* a = AddVirtualCamera("A", {0, 0, 0}, 10);
  Frames(5);
  ExpectNear(camera->transform()->position(), {0, 0, 0}, 1e-6f);
  a->noise.amplitudeGain = 1;
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // One sample could fall where the noise is near zero, so the largest of 30 is judged.
    largest = std::max(largest, camera->transform()->position().magnitude());
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_LT(largest, 0.5f);
  // The noise moves the real camera, not the rig.
  ExpectNear(a->transform()->position(), {0, 0, 0}, 1e-6f);
  a->noise.amplitudeGain = 0;
  Frames(1);
  // One frame is enough to return to rest, so noise offsets don't pile up in the camera's
  // position.
  ExpectNear(camera->transform()->position(), {0, 0, 0}, 1e-6f);
}

}  // namespace
