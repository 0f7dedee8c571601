/*
 * Passes position and rotation straight through to the object's own transform, so no copy is kept
 * here and the children move along.
 */
#include "course/level_end.h"

#include "engine/core/transform.h"

namespace Stepdash {

engine::Vector3 LevelEnd::Position() const { return transform()->position(); }
void LevelEnd::SetPosition(const engine::Vector3& position) { transform()->SetPosition(position); }
engine::Quaternion LevelEnd::Rotation() const { return transform()->rotation(); }
void LevelEnd::SetRotation(const engine::Quaternion& rotation) {
  transform()->SetRotation(rotation);
}

}  // namespace Stepdash
