/*
 * Checks the camera's mapping between world and screen, and how cameras are found and ordered.
 * Points go from world to screen and back, and through picking rays, for several poses and
 * viewports; further tests pin the absolute conventions with positions worked out by hand. The
 * mapping depends on the static Screen size, so the projection tests set it before they project
 * anything.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "render_fixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

class CameraTest : public render_test::RenderTest {
 protected:
  // The caller gets a bare pointer to a component of a new scene object and frees nothing; a test
  // that wants the camera gone destroys its game object.
  Camera* MakeCamera(const Vector3& position, const Quaternion& rotation,
                     const char* tag = "MainCamera") {
    GameObject* object = GameObject::Create("Camera");
    object->SetTag(tag);
    object->transform()->SetPositionAndRotation(position, rotation);
    return object->AddComponent<Camera>();
  }
};

// Removes the part of the offset that runs along the ray and measures the rest, so the direction
// must have unit length. From the origin along +z, the point (3, 4, 10) has 10 along the ray and
// leaves (3, 4, 0), a distance of 5. A point behind the origin can score 0 too, so callers check
// the side separately.
float DistanceToRay(const engine::Ray& ray, const Vector3& point) {
  const Vector3 toPoint = point - ray.origin;
  const float along = Vector3::Dot(toPoint, ray.direction);
  return (toPoint - ray.direction * along).magnitude();
}

struct CameraSetup {
  const char* name;
  bool orthographic;
  Vector3 position;
  Vector3 euler;
  Rect viewport;
  float fieldOfView;
};

TEST_F(CameraTest, ScreenPointsAndRaysInvertEachOther) {
  const CameraSetup setups[] = {
      {"straight ahead", false, {0, 0, 0}, {0, 0, 0}, Rect(0, 0, 1, 1), 60},
      {"tilted and turned", false, {3, 7, -12}, {35, -120, 10}, Rect(0, 0, 1, 1), 45},
      {"side viewport", false, {-2, 1, 4}, {-10, 60, 0}, Rect(0.5f, 0.25f, 0.5f, 0.5f), 80},
      {"orthographic", true, {1, 20, 0}, {90, 0, 0}, Rect(0, 0, 1, 1), 60},
  };
  const Vector3 offsets[] = {
      {0, 0, 5}, {1.5f, -2, 9}, {-3, 2.5f, 20}, {0.2f, 0.1f, 0.8f}, {4, 4, 60}};
  engine::Screen::SetNativeSize(540, 960);
  for (const CameraSetup& s : setups) {
    SCOPED_TRACE(s.name);
    Camera* camera = MakeCamera(s.position, Quaternion::Euler(s.euler));
    camera->orthographic = s.orthographic;
    camera->orthographicSize = 8;
    camera->fieldOfView = s.fieldOfView;
    camera->rect = s.viewport;
    for (const Vector3& offset : offsets) {
      // Points given in the camera's own frame, so each lies in front of it.
      const Vector3 world = camera->transform()->TransformPoint(offset);
      const Vector3 screen = camera->WorldToScreenPoint(world);
      // The screen z is the distance along the camera's forward axis in world units, and
      // ScreenToWorldPoint needs it to find the way back.
      EXPECT_NEAR(screen.z, offset.z, 1e-3f);
      const Vector3 back = camera->ScreenToWorldPoint(screen);
      // The tolerance grows with distance because float error does: about 0.004 at depth 0.8 and
      // 0.12 at depth 60.
      EXPECT_NEAR((back - world).magnitude(), 0, 2e-3f * (1 + offset.z));
      const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
      EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-4f);
      EXPECT_LT(DistanceToRay(ray, world), 2e-3f * (1 + offset.z));
      EXPECT_GT(Vector3::Dot(world - ray.origin, ray.direction), 0)
          << "the ray points away from the point";
    }
    // Removed at once, so that cameras do not pile up from one setup to the next.
    engine::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, ScreenIsMeasuredFromTheBottomLeftWithTheWorldLeftHanded) {
  engine::Screen::SetNativeSize(400, 800);
  Camera* camera = MakeCamera({0, 0, 0}, Quaternion::Identity());
  const Vector3 ahead = camera->WorldToScreenPoint({0, 0, 10});
  // Dead ahead is the middle of the 400 x 800 screen.
  EXPECT_NEAR(ahead.x, 200, 1e-3f);
  EXPECT_NEAR(ahead.y, 400, 1e-3f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  // +x is to the right and +y is up on the screen.
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, 200);
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}).y, 400);
  // A point behind the camera reports a negative distance.
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0);
  // Turned 90 degrees about +y the camera looks along +x.
  camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  // The point (10, 0, 0) is now straight ahead, so it lands in the middle column at depth 10.
  const Vector3 turned = camera->WorldToScreenPoint({10, 0, 0});
  EXPECT_NEAR(turned.x, 200, 1e-2f);
  EXPECT_NEAR(turned.z, 10, 1e-4f);
  // The bottom left pixel's ray leans left and down.
  const engine::Ray corner = camera->ScreenPointToRay({0, 0});
  // The camera is still turned, so left and down are judged in its own frame; in world space its
  // left is +z.
  EXPECT_LT(camera->transform()->InverseTransformDirection(corner.direction).x, 0);
  EXPECT_LT(camera->transform()->InverseTransformDirection(corner.direction).y, 0);
}

TEST_F(CameraTest, TheFieldOfViewIsVerticalAndTheViewportSetsThePixels) {
  engine::Screen::SetNativeSize(1000, 500);
  Camera* camera = MakeCamera({0, 0, 0}, Quaternion::Identity());
  camera->fieldOfView = 90;
  // At 45 degrees up the point sits on the top edge, whatever the width.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 10}).y, 500, 1e-2f);
  // At 90 degrees the view reaches 10 units up at depth 10. The screen is twice as wide as high,
  // so it reaches 20 units sideways, and x = 20 falls on the right edge.
  EXPECT_NEAR(camera->WorldToScreenPoint({20, 0, 10}).x, 1000, 1e-2f);
  camera->rect = Rect(0.5f, 0, 0.5f, 1);
  const Rect pixels = camera->pixelRect();
  EXPECT_EQ(pixels, Rect(500, 0, 500, 500));
  // The viewport covers pixels 500 to 1000, whose middle is 750.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 750, 1e-2f);
  // The render resolution, not the window, is what screen points measure.
  engine::Screen::SetResolution(500, 250, false);
  // At half the resolution the same viewport covers 250 to 500, so its middle moves to 375.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 375, 1e-2f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera({0, 0, 0}, Quaternion::Identity(), "Untagged");
  Camera* first = MakeCamera({0, 0, 0}, Quaternion::Identity());
  Camera* second = MakeCamera({0, 0, 0}, Quaternion::Identity());
  EXPECT_EQ(Camera::main(), first);
  // Disabling the component and deactivating the object each take a camera out of the running, and
  // neither is permanent.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);

  untagged->depth = 5;
  second->gameObject()->SetActive(true);
  second->depth = -1;
  // The list is sorted by ascending depth: -1, then the depth that was never set, then 5. That is
  // the reverse of the creation order, so creation order could not pass for it.
  std::vector<Camera*> order;
  Camera::GetAllCameras(order);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], second);
  EXPECT_EQ(order[1], first);
  EXPECT_EQ(order[2], untagged);
}

}  // namespace
