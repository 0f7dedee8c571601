#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace packages::virtual_camera {

class CameraObstacleSource;
class VirtualCamera;

/// Keeps a virtual camera out of whatever stands between it and the point
/// it follows (a flight of stairs overhead, a racer close behind): after the
/// camera has placed itself, a sphere of `cameraRadius` is swept from the
/// followed point out to the camera through `obstacles`, and the camera is
/// pulled in to where the sweep first touches, aiming again at its `lookAt`
/// from there. It pulls in at once and lets out at `recoverySpeed`, so a
/// step flicking past does not make the view pump.
class CameraDeoccluder : public engine::Behaviour {
 public:
  /// After the virtual cameras have placed themselves, before the brain.
  static constexpr int kExecutionOrder = 950;

  engine::Ref<VirtualCamera> virtualCamera;
  engine::Ref<CameraObstacleSource> obstacles;
  /// Metres kept between the camera's centre and any obstacle.
  float cameraRadius = 0.3f;
  /// The camera never comes closer than this to the followed point.
  float minimumDistance = 1.0f;
  /// Metres per second at which a pulled-in camera goes back out.
  float recoverySpeed = 3.0f;

  /// Distance from the followed point the camera is kept at this frame.
  float CurrentDistance() const { return distance_; }
  /// The camera was held closer than its rig puts it.
  bool IsPulledIn() const { return pulledIn_; }

  /// One frame of `a_fDeltaTime` seconds (its late update does this).
  void Deocclude(float a_fDeltaTime);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  float distance_ = -1;  // below 0: nothing held yet (a cut)
  bool pulledIn_ = false;
};

}  // namespace packages::virtual_camera
