#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Collider;
}

namespace Stepdash {

class Character;

/// The trigger volume filling the finish basin: a living character whose
/// move collider enters it has reached the level end (which completes the
/// level when it is the main player's). Loose balls, limbs and the bodies of
/// dead racers change nothing: a racer that died on the way cannot finish,
/// even when its body tumbles into the basin.
///
/// The staircase winds above its own foot, so a racer that runs off the top
/// flights can drop straight into the basin. Only a racer that comes from
/// the last steps finishes; any other one entering the basin has fallen off
/// the course, and dies as a fall does.
class LevelEndTrigger : public engine::Behaviour {
 public:
  /// A racer finishes when the last step it stood on is the final one or at
  /// most this many before it.
  int stepsBeforeFinish = 5;

  /// Whether `character` enters the basin from the course's last steps.
  bool ComesFromTheLastSteps(const Character& character) const;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Stepdash
