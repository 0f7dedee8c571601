#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace packages::virtual_camera {
class VirtualCameraBrain;
}

namespace Stepdash {

/// Reduced motion softens the cuts between views: the brain blends over
/// `reducedMotionBlendTime` instead of its own time while the option is on,
/// and goes back to its own time when it is switched off.
class View_ComfortCameraBlend : public engine::Behaviour {
 public:
  engine::Ref<packages::virtual_camera::VirtualCameraBrain> brain;
  float reducedMotionBlendTime = 1.6f;

  void Start() override;
  void OnDestroy() override { change_.Reset(); }

 private:
  void Apply();
  float ownBlendTime_ = -1;
  engine::Subscription change_;
};

}  // namespace Stepdash
