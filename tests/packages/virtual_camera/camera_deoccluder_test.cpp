/*
 * Checks how far a camera's ball can move before it touches something, then the component that
 * uses this to keep the view clear. The sweep functions return the free distance, or the full
 * length when nothing is hit. WallSource applies the box sweep to a list of walls and serves as
 * the deoccluder's obstacle source. The fixture puts camera, walls and deoccluder on one object,
 * so a test changes the walls, runs frames and reads the camera's distance behind its target.
 */
#include "packages/virtual_camera/camera_deoccluder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "packages/virtual_camera/camera_obstacles.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "support/engine_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using packages::virtual_camera::CameraDeoccluder;
using packages::virtual_camera::VirtualCamera;

TEST(CameraObstaclesTest, ASweptBallStopsWhereItFirstTouches) {
  struct Case {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float expected;
  };
  // A unit box at z = 5 turned 90 degrees about y (a turned box must be
  // read in its own frame), and a ball of radius 0.2.
  const Vector3 boxCentre{0, 0, 5};
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  const Vector3 half{0.5f, 0.5f, 2.0f};  // turned: 4 wide across x, 1 deep along z
  // The near face is at z = 4.5, so the ball's centre stops at 4.3. At x = 1.5 it still hits,
  // because the turned box reaches 2 to each side; read unturned, it would reach only 0.5 and be
  // missed. At x = 2.5 the ball clears 2 + 0.2. A sweep that starts inside the box reports the
  // full length.
  const Case cases[] = {
      {"straight at its face", {0, 0, 0}, {0, 0, 1}, 5 - 0.5f - 0.2f},
      {"along the long side, turned", {1.5f, 0, 0}, {0, 0, 1}, 5 - 0.5f - 0.2f},
      {"passing beside it", {2.5f, 0, 0}, {0, 0, 1}, 10},
      {"away from it", {0, 0, 0}, {0, 0, -1}, 10},
      {"starting inside it is looked through", {0, 0, 5}, {0, 0, 1}, 10},
      {"short of it", {0, 0, 0}, {0, 0, 1}, 4.0f},  // length 4 below
  };
  for (const Case& c : cases) {
    // The case is picked by its text, so the two strings must stay the same. Swept over 10 instead
    // of 4, it would return 4.3 and not the expected 4.
    const float length = std::string(c.what) == "short of it" ? 4.0f : 10.0f;
    EXPECT_NEAR(packages::virtual_camera::SweepSphereAgainstBox(c.origin, c.direction, length, 0.2f,
                                                                boxCentre, turned, half),
                c.expected, 1e-4f)
        << c.what;
  }
  // A ball of radius 0.5 at z = 5: touched at 5 - 0.5 - 0.2; missed beside.
  EXPECT_NEAR(packages::virtual_camera::SweepSphereAgainstSphere({0, 0, 0}, {0, 0, 1}, 10, 0.2f,
                                                                 {0, 0, 5}, 0.5f),
              4.3f, 1e-4f);
  // The centres pass 0.8 apart, more than the summed radii of 0.5 + 0.2, so the ball goes by
  // without touching.
  EXPECT_NEAR(packages::virtual_camera::SweepSphereAgainstSphere({0.8f, 0, 0}, {0, 0, 1}, 10, 0.2f,
                                                                 {0, 0, 5}, 0.5f),
              10, 1e-4f);
  EXPECT_NEAR(packages::virtual_camera::SweepSphereAgainstSphere({0, 0, 0}, {0, 0, -1}, 10, 0.2f,
                                                                 {0, 0, 5}, 0.5f),
              10, 1e-4f);
}

/// Walls that can be put up and taken down.
class WallSource : public packages::virtual_camera::CameraObstacleSource {
 public:
  std::vector<Vector3> walls;  // centres of 4 x 4 x 0.2 walls facing z
  float SweepFree(const Vector3& a_rOrigin, const Vector3& a_rDirection, float a_fLength,
                  float a_fRadius) const override {
    // Each sweep is cut to the shortest distance found so far, so the nearest wall decides
    // whatever the list order. With no walls the full length comes back.
    float free = a_fLength;
    for (const Vector3& wall : walls) {
      free = std::min(free, packages::virtual_camera::SweepSphereAgainstBox(
                                a_rOrigin, a_rDirection, free, a_fRadius, wall,
                                Quaternion::Identity(), {2, 2, 0.1f}));
    }
    return free;
  }
};

class CameraDeoccluderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = engine::GameObject::Create("Target")->transform();
    aim = engine::GameObject::Create("Aim")->transform();
    aim->SetPosition({0, 0, 10});
    engine::GameObject* object = engine::GameObject::Create("Camera");
    camera = object->AddComponent<VirtualCamera>();
    camera->follow = target;
    camera->lookAt = aim;
    camera->followOffset = {0, 0, -8};
    // With the noise off, the distance depends on the offset and the walls alone, which the 1e-3
    // tolerances need.
    camera->noise.amplitudeGain = 0;
    walls = object->AddComponent<WallSource>();
    deoccluder = object->AddComponent<CameraDeoccluder>();
    deoccluder->virtualCamera = camera;
    deoccluder->obstacles = walls;
    deoccluder->cameraRadius = 0.3f;
    deoccluder->recoverySpeed = 2.0f;
  }

  // Measured along z only, which is enough because target, aim and camera offset all lie on the z
  // axis.
  float BehindTarget() const { return target->position().z - camera->transform()->position().z; }

  engine::Transform* target = nullptr;
  engine::Transform* aim = nullptr;
  VirtualCamera* camera = nullptr;
  WallSource* walls = nullptr;
  CameraDeoccluder* deoccluder = nullptr;
};

TEST_F(CameraDeoccluderTest, AWallBehindTheTargetPullsTheCameraInAtOnceAndItEasesBackOut) {
  Frames(2);
  EXPECT_NEAR(BehindTarget(), 8, 1e-3f);
  EXPECT_FALSE(deoccluder->IsPulledIn());

  walls->walls.push_back({0, 0, -4});
  Frames(1);
  EXPECT_TRUE(deoccluder->IsPulledIn());
  // The wall's face towards the target is at z = -3.9, and the ball's centre stays 0.3 in front of
  // it, which leaves 3.6.
  EXPECT_NEAR(BehindTarget(), 4 - 0.1f - 0.3f, 1e-3f) << "in front of the wall, at once";
  EXPECT_GT(camera->transform()->forward().z, 0.99f) << "still aiming at the look-at target";

  // The wall goes: the camera lets out at its speed, not in one jump.
  walls->walls.clear();
  Frames(1);
  EXPECT_GT(BehindTarget(), 3.6f);
  EXPECT_LT(BehindTarget(), 3.6f + 2.0f * 0.02f + 1e-3f);
  // At 2 units per second a frame of 0.02 s gives back 0.04, so the missing 4.4 units take 110
  // frames.
  Frames(150);
  EXPECT_NEAR(BehindTarget(), 8, 1e-3f);
  EXPECT_FALSE(deoccluder->IsPulledIn());

  // Never closer than the minimum, whatever stands in the way.
  deoccluder->minimumDistance = 2;
  // This wall leaves only 0.5 - 0.1 - 0.3 = 0.1 free, so the minimum of 2 wins, even though that
  // puts the camera beyond the wall.
  walls->walls.push_back({0, 0, -0.5f});
  Frames(1);
  EXPECT_NEAR(BehindTarget(), 2, 1e-3f);
}

}  // namespace
