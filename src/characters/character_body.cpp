/*
 * Gives the rest of the game one place to read and move a character's rigid body. The body
 * reference is looked up on each call, because the figure it belongs to can be assigned later.
 * Physical accessors go through the rigid body, visual ones through its transform, and the 2D
 * forms use the ground plane.
 */
#include "characters/character_body.h"

#include "characters/character_body_ground_sensor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace Stepdash {

engine::Vector3 CharacterBody::Position_Physical() const {
  engine::Rigidbody* rb = rigidbodyComponent.Get();
  return rb ? rb->position() : engine::Vector3::zero();
}

void CharacterBody::SetPosition_Physical(const engine::Vector3& position) {
  engine::Rigidbody* rb = rigidbodyComponent.Get();
  if (!rb) return;
  // The body's own teleport moves its transform too.
  rb->SetPosition(position);
}

engine::Vector3 CharacterBody::Position_Visual() const {
  engine::Rigidbody* rb = rigidbodyComponent.Get();
  return rb ? rb->transform()->position() : engine::Vector3::zero();
}

void CharacterBody::SetPosition_Visual(const engine::Vector3& position) {
  // Sets the transform directly and leaves out the rigid body's own teleport, unlike the physical
  // setter.
  if (engine::Rigidbody* rb = rigidbodyComponent.Get()) rb->transform()->SetPosition(position);
}

engine::Vector3 CharacterBody::Velocity3D() const {
  engine::Rigidbody* rb = rigidbodyComponent.Get();
  return rb ? rb->velocity() : engine::Vector3::zero();
}

void CharacterBody::SetVelocity3D(const engine::Vector3& velocity) {
  if (engine::Rigidbody* rb = rigidbodyComponent.Get()) rb->SetVelocity(velocity);
}

engine::Vector2 CharacterBody::Velocity2D() const {
  const engine::Vector3 v = Velocity3D();
  // The 2D y is the world z: a velocity of (1, -4, 2) reads as (1, 2).
  return {v.x, v.z};
}

void CharacterBody::SetVelocity2D(const engine::Vector2& velocity) {
  engine::Rigidbody* rb = rigidbodyComponent.Get();
  if (!rb) return;
  const engine::Vector3 v = rb->velocity();
  // The vertical part is put back so steering does not cancel a fall or a jump. With a velocity of
  // (1, -4, 2), setting (5, 6) gives (5, -4, 6).
  rb->SetVelocity({velocity.x, v.y, velocity.y});
}

engine::Quaternion CharacterBody::MovementHorizontalOrientation() const {
  CharacterBody_GroundSensor* sensor = groundSensor.Get();
  if (!sensor) return engine::Quaternion::Identity();
  const engine::Vector2 f = sensor->groundForwardVector;
  // The squared length is compared, so tangents shorter than about 0.000001 count as zero. They
  // give no direction to look along.
  if (f.sqrMagnitude() < 1e-12f) return engine::Quaternion::Identity();
  // A look rotation keeps world up, also for a tangent pointing backwards.
  return engine::Quaternion::LookRotation(engine::Vector3{f.x, 0, f.y}, engine::Vector3::up());
}

}  // namespace Stepdash
