#include "touch_input/touch_zone_base.h"

#include "engine/render/camera.h"

namespace RorOdoriz {

engine::Camera* TouchZoneBase::GetCamera() const {
  if (engine::Camera* own = cameraComponent.Get()) return own;
  return engine::Camera::main();
}

bool TouchZoneBase::ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint) const {
  const engine::Camera* camera = GetCamera();
  // Without a camera nothing on the screen can be placed, so nothing is inside.
  if (!camera) return false;
  return _ContainsScreenPoint(a_f2ScreenPoint, *camera);
}

}  // namespace RorOdoriz
