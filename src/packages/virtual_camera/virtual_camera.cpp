/*
 * Keeps a registry of enabled cameras and works out each camera's pose from its targets. Enabling
 * stamps and registers a camera, then snaps it; after that LateUpdate advances the noise clock and
 * calls UpdatePose with the frame time. Position comes first, from the smoothed follow point and
 * the rig rotation, and the aim is worked out last from that position. Noise is only clocked here
 * and does not enter the pose.
 */
#include "packages/virtual_camera/virtual_camera.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace packages::virtual_camera {
namespace {

// Held by handle: a camera freed with its scene reads empty instead of dangling.
std::vector<engine::Ref<VirtualCamera>>& Registry() {
  static std::vector<engine::Ref<VirtualCamera>> ms_oRegistry;
  return ms_oRegistry;
}

std::vector<VirtualCamera*>& LiveList() {
  static std::vector<VirtualCamera*> ms_oLive;
  return ms_oLive;
}

int64_t NextLiveStamp() {
  static int64_t ms_iStamp = 0;
  return ++ms_iStamp;
}

}  // namespace

// Refills one shared list on each call, so a loop over the returned reference must not call this
// again.
const std::vector<VirtualCamera*>& VirtualCamera::LiveCameras() {
  auto& registry = Registry();
  std::erase_if(registry, [](const engine::Ref<VirtualCamera>& camera) { return !camera.Get(); });
  auto& live = LiveList();
  live.clear();
  for (const auto& camera : registry) {
    if (camera->IsLive()) live.push_back(camera.Get());
  }
  return live;
}

void VirtualCamera::OnEnable() {
  liveSince_ = NextLiveStamp();
  hasFollowPoint_ = false;
  auto& registry = Registry();
  const engine::Ref<VirtualCamera> self(this);
  if (std::find(registry.begin(), registry.end(), self) == registry.end()) registry.push_back(self);
  SnapToTargets();
}

void VirtualCamera::OnDisable() { std::erase(Registry(), engine::Ref<VirtualCamera>(this)); }

void VirtualCamera::SnapToTargets() {
  hasFollowPoint_ = false;
  UpdatePose(0);
}

void VirtualCamera::SetRigRotation(const engine::Quaternion& a_rRotation) {
  rigRotation_ = a_rRotation;
  hasRigRotation_ = true;
  transform()->SetRotation(a_rRotation);
}

engine::Quaternion VirtualCamera::RigRotation() const {
  return hasRigRotation_ ? rigRotation_ : transform()->rotation();
}

void VirtualCamera::UpdatePose(float a_fDeltaTime) {
  engine::Transform* self = transform();
  // Last frame's aim may have overwritten the transform's rotation, so the rig's is restored
  // before the offset is turned by it.
  if (hasRigRotation_) self->SetRotation(rigRotation_);
  if (const engine::Transform* target = follow.Get()) {
    const engine::Vector3 wanted = target->position();
    // With damping on, a zero time step leaves an existing point and its velocity untouched; only
    // a missing point jumps to the target.
    if (!hasFollowPoint_ || followDamping <= 0 || a_fDeltaTime <= 0) {
      if (!hasFollowPoint_ || followDamping <= 0) followPoint_ = wanted;
      followVelocity_ = hasFollowPoint_ ? followVelocity_ : engine::Vector3::zero();
      hasFollowPoint_ = true;
    } else {
      followPoint_ = engine::Vector3::SmoothDamp(followPoint_, wanted, followVelocity_,
                                                 followDamping, a_fDeltaTime);
    }
    // Unrotated, a point at (0, 1, 5) with offset (0, 0, -8) puts the camera at (0, 1, -3).
    self->SetPosition(followPoint_ + self->rotation() * followOffset);
  }
  if (const engine::Transform* target = lookAt.Get()) {
    const engine::Vector3 direction = target->position() - self->position();
    if (direction.sqrMagnitude() > 1e-8f)
      self->SetRotation(engine::Quaternion::LookRotation(direction));
  }
}

void VirtualCamera::LateUpdate() {
  noise.Advance(engine::Time::deltaTime());
  UpdatePose(engine::Time::deltaTime());
}

}  // namespace packages::virtual_camera
