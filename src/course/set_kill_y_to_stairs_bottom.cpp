#include "course/set_kill_y_to_stairs_bottom.h"

#include "course/stairs.h"
#include "engine/core/transform.h"

namespace Stepdash {

void SetKillYToStairsBottom::UpdateKillY() {
  const Stairs* source = stairs.Get();
  engine::Transform* plane = killYPLane.Get();
  if (!source || !plane) return;
  plane->SetPosition(source->LastStep().bottomFrontCenter);
}

void SetKillYToStairsBottom::Start() { UpdateKillY(); }

}  // namespace Stepdash
