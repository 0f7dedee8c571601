/*
 * Copies the master's pose, or only its rotation, to the slave once per enabling; nothing holds
 * the slave there afterwards, and a missing transform on either side skips the copy.
 */
#include "characters/view_copy_position_and_rotation_on_enable.h"

#include "engine/core/transform.h"

namespace Stepdash {

void View_CopyPositionAndRotationOnEnable::OnEnable() {
  const engine::Transform* from = master.Get();
  engine::Transform* to = slave.Get();
  if (from && to) to->SetPositionAndRotation(from->position(), from->rotation());
}

void View_CopyRotationOnEnable::OnEnable() {
  const engine::Transform* from = master.Get();
  engine::Transform* to = slave.Get();
  if (from && to) to->SetRotation(from->rotation());
}

}  // namespace Stepdash
