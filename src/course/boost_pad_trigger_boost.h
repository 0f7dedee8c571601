#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class BoostPad;

/// The pad's trigger volume: boosts the player's own character when it runs
/// in; opponents run over pads unaffected.
class BoostPad_TriggerBoost : public engine::Behaviour {
 public:
  engine::Ref<BoostPad> boostPad;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Stepdash
