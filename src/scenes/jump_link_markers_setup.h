#pragma once

#include "engine/core/scene.h"

namespace Stepdash {
class Stairs;
}

namespace scenes {

/// A take-off marker: a glowing strip along the step's edge and a chevron
/// on the step pointing off it (+z of the template is the way out).
engine::Template JumpTakeOffMarkerTemplate();
/// A landing marker: a glowing disk with a pale middle, lying on the step.
engine::Template JumpLandingMarkerTemplate();

/// Adds the markers of the shortcuts a player can make on `stairs` to the
/// scene being built, after the course and the racers' tuning.
void AddJumpLinkMarkersToRaceScene(Stepdash::Stairs* stairs);

}  // namespace scenes
