#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace packages::virtual_camera {
class VirtualCamera;
}

namespace Stepdash {

class Character;

/// Turns the play camera with the followed character's movement, so that
/// forward on the stick always points into the screen. The pitch stays as
/// the designer placed the camera; the yaw follows the heading through a
/// critically damped spring, every physics step of the play. Between two
/// steps the drawn yaw goes from the previous step's to the last one's, as
/// the racer's drawn pose does, so a 50 Hz heading never stutters on a
/// 60 Hz screen.
class View_OrientTowardMovement : public engine::Behaviour {
 public:
  engine::Ref<packages::virtual_camera::VirtualCamera> virtualCamera;
  /// Seconds the yaw takes to catch up with the heading (0: at once).
  float yawSmoothTime = 0.1f;
  /// Degrees; the camera's pitch when created.
  float initialPitch = 0;
  /// Degrees per second; the spring's state.
  float currentYawVelocity = 0;
  /// Degrees; 0 looks along +z, 90 along +x.
  float currentYaw = 0;
  engine::Ref<Character> character;

  /// Follows another character, turning at once to its heading.
  void ChangeTargetCharacter(Character* newCharacter);
  /// Sets the camera's rotation from the character's heading, smoothed over
  /// one physics step when `canSmooth`.
  void UpdateOrientation(bool canSmooth);
  /// The compass heading in degrees of a horizontal direction (x, z).
  static float YawOf(engine::Vector2 direction);

  /// Degrees: the yaw drawn this frame, between the last two steps' yaws.
  float DrawnYaw() const;

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void ApplyRotation(float yaw);

  float previousYaw_ = 0;
};

}  // namespace Stepdash
