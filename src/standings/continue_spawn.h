#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Stepdash {

class Player;

/// Where a continued human racer is placed: the top front centre of the
/// step the main player's character last walked on, with that step's own
/// rotation. Without a main player, a character, a sensor or a walked step,
/// the start step `fallbackStepIndex` of the mode is used instead.
struct ContinuePose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};
ContinuePose ComputeContinuePose(const Player* mainPlayer, int fallbackStepIndex);

}  // namespace Stepdash
