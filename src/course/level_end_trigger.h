#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Collider;
}

namespace Stepdash {

/// The trigger volume filling the finish basin: a living character whose
/// move collider enters it has reached the level end (which completes the
/// level when it is the main player's). Loose balls, limbs and the bodies of
/// dead racers change nothing: a racer that died on the way cannot finish,
/// even when its body tumbles into the basin.
class LevelEndTrigger : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Stepdash
