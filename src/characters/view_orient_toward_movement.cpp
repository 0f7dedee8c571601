/*
 * Turns the camera rig toward the character's heading at two rates. FixedUpdate moves the yaw one
 * physics step along its spring and keeps the yaw before it; LateUpdate then sets a yaw between
 * the two for the frame being drawn. Both work only during game play, while ChangeTargetCharacter
 * cuts to the new heading at any time.
 */
#include "characters/view_orient_toward_movement.h"

#include <cmath>

#include "characters/character.h"
#include "characters/character_movement.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "game_flow/game.h"
#include "packages/virtual_camera/virtual_camera.h"

namespace Stepdash {

float View_OrientTowardMovement::YawOf(engine::Vector2 direction) {
  // With x as the first argument the angle counts from +z toward +x: (0, 1) gives 0, (1, 0) gives
  // 90 and (-1, 0) gives -90.
  return std::atan2(direction.x, direction.y) * 57.29578f;
}

void View_OrientTowardMovement::Awake() {
  if (const packages::virtual_camera::VirtualCamera* camera = virtualCamera.Get()) {
    // Euler angles come back in 0..360; a camera looking down by 20 degrees
    // reads 20, one looking up by 20 reads 340, which Euler takes back as is.
    initialPitch = camera->transform()->eulerAngles().x;
  }
  currentYaw = 0;
}

void View_OrientTowardMovement::FixedUpdate() {
  const GameFramework::Game* game = GameFramework::Game::Instance();
  if (game && game->IsGamePlay()) UpdateOrientation(true);
}

float View_OrientTowardMovement::DrawnYaw() const {
  const float step = engine::Time::fixedDeltaTime();
  // The share of a physics step that has passed since the last one: 0.01 s into a step of 0.02 s
  // gives 0.5, so yaws of 10 and 20 draw as 15. Without a step length the latest yaw is used.
  const float alpha =
      step > 0 ? static_cast<float>((engine::Time::time() - engine::Time::fixedTime()) / step)
               : 1.0f;
  return engine::Mathf::LerpAngle(previousYaw_, currentYaw, alpha);
}

void View_OrientTowardMovement::LateUpdate() {
  const GameFramework::Game* game = GameFramework::Game::Instance();
  if (game && game->IsGamePlay()) ApplyRotation(DrawnYaw());
}

void View_OrientTowardMovement::ApplyRotation(float yaw) {
  if (packages::virtual_camera::VirtualCamera* camera = virtualCamera.Get()) {
    camera->SetRigRotation(engine::Quaternion::Euler(initialPitch, yaw, 0));
  }
}

void View_OrientTowardMovement::ChangeTargetCharacter(Character* newCharacter) {
  character = newCharacter;
  UpdateOrientation(false);
}

void View_OrientTowardMovement::UpdateOrientation(bool canSmooth) {
  const Character* followed = character.Get();
  const Character_Movement* movement = followed ? followed->movement.Get() : nullptr;
  packages::virtual_camera::VirtualCamera* camera = virtualCamera.Get();
  if (!movement || !camera) return;
  const float target = YawOf(movement->MovementForwardDirection2D());
  if (canSmooth && yawSmoothTime != 0) {
    // Must be saved before the spring overwrites it, since DrawnYaw starts from it.
    previousYaw_ = currentYaw;
    currentYaw = engine::Mathf::SmoothDampAngle(currentYaw, target, currentYawVelocity,
                                                yawSmoothTime, engine::Time::fixedDeltaTime());
  } else {
    currentYaw = target;
    // Speed left over from the former heading would otherwise carry the next smoothed step away
    // from the new one.
    currentYawVelocity = 0;
    // A cut: nothing to draw in between.
    previousYaw_ = currentYaw;
  }
  // During play LateUpdate replaces this with the drawn yaw; after a cut outside play this is the
  // rotation that stays.
  camera->SetRigRotation(engine::Quaternion::Euler(initialPitch, currentYaw, 0));
}

}  // namespace Stepdash
