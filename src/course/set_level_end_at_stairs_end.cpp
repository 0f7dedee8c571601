/*
 * Copies the position and rotation of the staircase's stored last step to the level end at start,
 * so the steps must already have been computed.
 */
#include "course/set_level_end_at_stairs_end.h"

#include "course/stairs.h"
#include "engine/core/transform.h"

namespace Stepdash {

void SetLevelEndAtStairsEnd::UpdateLevelEndPosition() {
  const Stairs* source = stairs.Get();
  engine::Transform* end = levelEnd.Get();
  if (!source || !end) return;
  const StepDescription& last = source->LastStep();
  end->SetPositionAndRotation(last.bottomFrontCenter, last.rotation);
}

void SetLevelEndAtStairsEnd::Start() { UpdateLevelEndPosition(); }

}  // namespace Stepdash
