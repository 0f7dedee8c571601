#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace Stepdash {

class BoostPad;

/// Plays the pad's flash when it boosts someone.
class BoostPad_Animator : public engine::Behaviour {
 public:
  engine::Ref<BoostPad> boostPad;
  engine::Ref<engine::Animator> animatorComponent;
  std::string triggerBoostAnimationStateName = "TriggerBoost";

  /// Enables the animation player and plays the trigger state from its start
  /// on layer 0 (a pad touched again restarts it).
  void OnBoostPadUsedForBoost();
};

}  // namespace Stepdash
