#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class KillYPlane;
class Stairs;

/// Moves the kill plane to the foot of the staircase on its first frame, so
/// a racer that leaves the stairs falls (and may land lower down) before it
/// dies.
class SetKillYToStairsBottom : public engine::Behaviour {
 public:
  engine::Ref<Stairs> stairs;
  /// The kill plane; its world height is the kill height.
  engine::Ref<KillYPlane> killYPLane;

  /// Kill plane to the bottom front centre of the last step; nothing when
  /// either reference is missing.
  void UpdateKillY();

  void Start() override;
};

}  // namespace Stepdash
