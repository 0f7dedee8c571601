#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "packages/virtual_camera/camera_noise.h"

namespace engine {
class Transform;
}

namespace packages::virtual_camera {

/// A camera placement the real camera can take: a pose, a lens and a noise
/// channel. With a `follow` target it keeps itself at `followOffset` (in its
/// own frame) from the target, so a rig that only turns it (by setting its
/// rotation) swings it around the target; with a `lookAt` target it aims at
/// it. A rig that turns it while it also aims gives the turn through
/// `SetRigRotation`: the offset stays in the rig's frame, so the aim never
/// feeds back into where the camera sits. The `VirtualCameraBrain` moves the real camera to the
/// live virtual camera of highest priority; a virtual camera is live while its object is active and
/// it is enabled.
class VirtualCamera : public engine::Behaviour {
 public:
  /// After the frame's updates have moved the targets; before the brain.
  static constexpr int kExecutionOrder = 900;

  /// Among live cameras the highest wins; on a tie, the one live most recently.
  int priority = 10;
  engine::Ref<engine::Transform> follow;
  /// From the followed point to the camera, in the camera's own frame.
  engine::Vector3 followOffset{0, 0, -8};
  /// Seconds the followed point takes to catch up with the target (0: rigid).
  float followDamping = 0;
  engine::Ref<engine::Transform> lookAt;
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  CameraNoise noise;

  /// The camera's noise channel (what a shake drives).
  CameraNoise& Noise() { return noise; }
  bool IsLive() const { return isActiveAndEnabled(); }
  /// When it last became live (a frame count; ties between equal priorities).
  int64_t liveSince() const { return liveSince_; }

  /// Places the camera from its targets for a frame of `a_fDeltaTime` seconds
  /// (its late update does this every frame).
  void UpdatePose(float a_fDeltaTime);
  /// Jumps to the targets without damping (a cut).
  void SnapToTargets();
  /// Turns the frame the follow offset is taken in; without a `lookAt` it
  /// is also the camera's rotation.
  void SetRigRotation(const engine::Quaternion& a_rRotation);
  /// The frame the follow offset is taken in this frame.
  engine::Quaternion RigRotation() const;

  /// Every live virtual camera, in the order they became live.
  static const std::vector<VirtualCamera*>& LiveCameras();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Vector3 followPoint_;
  engine::Vector3 followVelocity_;
  engine::Quaternion rigRotation_ = engine::Quaternion::Identity();
  bool hasRigRotation_ = false;
  bool hasFollowPoint_ = false;
  int64_t liveSince_ = 0;
};

}  // namespace packages::virtual_camera
