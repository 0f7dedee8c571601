#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class Camera;
}

namespace RorOdoriz {

/// A screen area a touch controller listens to. The point is in pixels of
/// the rendered screen, y up. The kinds of zone derive from this and answer
/// for a camera; the base picks the camera and answers false without one.
class TouchZoneBase : public engine::Behaviour {
 public:
  /// The camera the zone is seen through; none means the main camera.
  engine::Ref<engine::Camera> cameraComponent;

  bool ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint) const;
  /// `cameraComponent`, or the main camera when none is set (may be null).
  engine::Camera* GetCamera() const;

 protected:
  virtual bool _ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint,
                                    const engine::Camera& a_rCamera) const = 0;
};

}  // namespace RorOdoriz
