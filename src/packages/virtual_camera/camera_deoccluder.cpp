/*
 * Keeps the followed object in view by sliding the camera along the line towards it when something
 * is in the way. It pulls in at once but moves back out gradually, with distance_ carrying the
 * current distance from frame to frame.
 */
#include "packages/virtual_camera/camera_deoccluder.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "packages/virtual_camera/camera_obstacles.h"
#include "packages/virtual_camera/virtual_camera.h"

namespace packages::virtual_camera {

void CameraDeoccluder::OnEnable() {
  // A negative distance means none is known yet, so the next pass takes the free distance without
  // easing.
  distance_ = -1;
  pulledIn_ = false;
}

void CameraDeoccluder::Deocclude(float a_fDeltaTime) {
  VirtualCamera* camera = virtualCamera.Get();
  const engine::Transform* followed = camera ? camera->follow.Get() : nullptr;
  const CameraObstacleSource* source = obstacles.Get();
  if (!followed || !source) return;
  engine::Transform* self = camera->transform();
  const engine::Vector3 origin = followed->position();
  // The current position counts as the wanted one, so the camera must be placed for this frame
  // before this runs.
  const engine::Vector3 out = self->position() - origin;
  const float length = out.magnitude();
  if (length < 1e-4f) return;
  const engine::Vector3 direction = out / length;

  // The lower bound is capped at length because std::clamp needs its bounds in order.
  const float free = std::clamp(source->SweepFree(origin, direction, length, cameraRadius),
                                std::min(minimumDistance, length), length);
  if (distance_ < 0 || free < distance_) {
    distance_ = free;
  } else {
    // From 2 towards a free 5, at speed 4 over 0.5 s, the distance becomes 4.
    distance_ = std::min(free, distance_ + recoverySpeed * std::max(0.0f, a_fDeltaTime));
  }
  pulledIn_ = distance_ < length - 1e-4f;
  if (!pulledIn_) return;
  self->SetPosition(origin + direction * distance_);
  // Moving the camera changes its angle to the aim, so the rotation is worked out again.
  if (const engine::Transform* aim = camera->lookAt.Get()) {
    const engine::Vector3 view = aim->position() - self->position();
    if (view.sqrMagnitude() > 1e-8f) self->SetRotation(engine::Quaternion::LookRotation(view));
  }
}

void CameraDeoccluder::LateUpdate() { Deocclude(engine::Time::deltaTime()); }

}  // namespace packages::virtual_camera
