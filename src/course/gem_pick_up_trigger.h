#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Gem;

/// The gem's trigger volume: any character that runs in takes the gem; only
/// the player's own character earns a "Gem" for it.
class Gem_PickUpTrigger : public engine::Behaviour {
 public:
  engine::Ref<Gem> gem;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Stepdash
