/*
 * Reads and moves the kill height straight through the object's transform, so no second copy can
 * go stale.
 */
#include "characters/kill_y_plane.h"

#include "engine/core/transform.h"

namespace Stepdash {

float KillYPlane::KillY() const { return transform()->position().y; }
engine::Vector3 KillYPlane::Position() const { return transform()->position(); }
void KillYPlane::SetPosition(const engine::Vector3& position) {
  transform()->SetPosition(position);
}

}  // namespace Stepdash
