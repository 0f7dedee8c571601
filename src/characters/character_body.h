#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Rigidbody;
}

namespace Stepdash {

class Character;
class CharacterBody_GroundSensor;

/// The character's physical body: position and velocity of one rigid body,
/// the root (hips) of its figure, which the model instantiator assigns.
/// Every accessor is safe without a body: reads answer zero, writes do nothing.
class CharacterBody : public engine::Behaviour {
 public:
  engine::Ref<Character> character;
  /// The figure's root rigid body; set by the model instantiator.
  engine::Ref<engine::Rigidbody> rigidbodyComponent;
  engine::Ref<CharacterBody_GroundSensor> groundSensor;

  /// The simulated position of the body.
  engine::Vector3 Position_Physical() const;
  /// Moves the body and its drawn object at once, so physics and drawing
  /// agree from this moment.
  void SetPosition_Physical(const engine::Vector3& position);
  /// The drawn position: the body's object's transform (may be interpolated).
  engine::Vector3 Position_Visual() const;
  void SetPosition_Visual(const engine::Vector3& position);
  engine::Vector3 Velocity3D() const;
  void SetVelocity3D(const engine::Vector3& velocity);
  /// (x, z) of the velocity.
  engine::Vector2 Velocity2D() const;
  /// Sets (x, z) of the velocity and keeps its vertical part.
  void SetVelocity2D(const engine::Vector2& velocity);
  /// Turns world forward onto the ground sensor's path tangent (what the
  /// camera follows); identity without a sensor or with a zero tangent.
  engine::Quaternion MovementHorizontalOrientation() const;
};

}  // namespace Stepdash
