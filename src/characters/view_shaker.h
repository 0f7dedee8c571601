#pragma once

#include "characters/view_shake_parameters.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace packages::virtual_camera {
class VirtualCamera;
struct CameraNoise;
}  // namespace packages::virtual_camera

namespace Stepdash {

/// Shakes one virtual camera through its noise channel. A weaker request
/// during a shake is ignored, so a small bump cannot cut a big hit short;
/// an equal or stronger one restarts the shake with its own duration.
class ViewShaker : public engine::Behaviour {
 public:
  engine::Ref<packages::virtual_camera::VirtualCamera> virtualCamera;
  /// That camera's noise channel; read only while `virtualCamera` lives.
  packages::virtual_camera::CameraNoise* noise = nullptr;
  float timeRemaining = 0;
  float amplitude = 0;
  float frequency = 0;
  bool shaking = false;

  void Shake(const ViewShakeParameters& parameters);
  void Shake(float duration, float newAmplitude, float newFrequency);
  bool IsShaking() const { return shaking; }
  void StartShaking();
  void StopShaking();
  /// One frame of `deltaTime` seconds (the frame update runs it).
  void UpdateShake(float deltaTime);

  void Awake() override;
  void Update() override;

 private:
  packages::virtual_camera::CameraNoise* Noise() const;
};

}  // namespace Stepdash
