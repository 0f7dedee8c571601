#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Character;

/// Takes an opponent's figure out of the physics once nothing it does can
/// change the race: a fallen opponent's figure (below the kill plane, far
/// under the course) leaves the world and is hidden; a finished opponent's
/// figure freezes (every body kinematic) once it has come to rest in the
/// basin, so later finishers land on it as on the floor. Without this, the
/// fallen fell and the finished fidgeted for the rest of the race, a third
/// of its physics. The main player's figure is left alone: the camera
/// watches it, and its end ends the play anyway.
class Character_RetireFigure : public engine::Behaviour {
 public:
  engine::Ref<Character> character;
  /// A finished figure freezes once its root body is slower than this (m/s)...
  float freezeSpeed = 0.3f;
  /// ...but not before this many seconds after the level end (it is still
  /// dropping into the basin)...
  float freezeDelay = 1;
  /// ...and at the latest this many seconds after it.
  float freezeTimeout = 5;

  void FixedUpdate() override;

 private:
  float finishedFor_ = 0;
  bool retired_ = false;
};

}  // namespace Stepdash
