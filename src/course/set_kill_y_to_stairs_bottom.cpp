/*
 * Reads the staircase's stored last step once at start and moves the kill plane there, so the
 * steps must be computed by then.
 */
#include "course/set_kill_y_to_stairs_bottom.h"

#include "characters/kill_y_plane.h"
#include "course/stairs.h"

namespace Stepdash {

void SetKillYToStairsBottom::UpdateKillY() {
  const Stairs* source = stairs.Get();
  KillYPlane* plane = killYPLane.Get();
  if (!source || !plane) return;
  plane->SetPosition(source->LastStep().bottomFrontCenter);
}

void SetKillYToStairsBottom::Start() { UpdateKillY(); }

}  // namespace Stepdash
