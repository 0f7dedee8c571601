/*
 * Passes a gem's pose through to its transform, the position in world space but the rotation
 * relative to the parent, and lets the gem be taken once.
 */
#include "course/gem.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace Stepdash {

engine::Vector3 Gem::Position() const { return transform()->position(); }
void Gem::SetPosition(const engine::Vector3& position) { transform()->SetPosition(position); }
engine::Quaternion Gem::RotationLocal() const { return transform()->localRotation(); }
void Gem::SetRotationLocal(const engine::Quaternion& rotation) {
  transform()->SetLocalRotation(rotation);
}

bool Gem::NotifyPickedUp() {
  if (pickedUp_) return false;
  // Set before the destroy call, because the object lives on until the frame ends and a second
  // call in that time must get false.
  pickedUp_ = true;
  engine::Destroy(gameObject());
  return true;
}

}  // namespace Stepdash
