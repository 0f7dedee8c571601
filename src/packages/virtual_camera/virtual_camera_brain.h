#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
}

namespace packages::virtual_camera {

class VirtualCamera;

/// The driver on the real camera: every frame, after the virtual cameras
/// have placed themselves, it puts the real camera at the live virtual
/// camera of highest priority, with that camera's noise on top. When the
/// choice changes it blends from where the real camera was to the new one
/// over `blendTime` (eased in and out); the first choice is a cut.
class VirtualCameraBrain : public engine::Behaviour {
 public:
  /// After every virtual camera.
  static constexpr int kExecutionOrder = 1000;

  /// The camera it moves; none means a camera on the same object.
  engine::Ref<engine::Camera> outputCamera;
  /// Seconds of a blend between two virtual cameras (0: cuts).
  float blendTime = 0.8f;

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  /// 0 at the start of a blend, 1 once done.
  float BlendProgress() const;

  /// One frame of `a_fDeltaTime` seconds (its late update does this).
  void UpdateBrain(float a_fDeltaTime);

  void LateUpdate() override;

 private:
  VirtualCamera* ChooseLive() const;
  engine::Camera* Output() const;

  engine::Ref<VirtualCamera> active_;
  bool blending_ = false;
  float blendElapsed_ = 0;
  engine::Vector3 blendFromPosition_;
  engine::Quaternion blendFromRotation_ = engine::Quaternion::Identity();
  float blendFromFieldOfView_ = 60;
};

}  // namespace packages::virtual_camera
