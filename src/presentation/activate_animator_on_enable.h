#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace Stepdash {

/// Enables its animator (the one on its object when none is set) whenever
/// it is enabled: the counterpart of `DeactivateAnimatorOnStateEnter`.
class ActivateAnimatorOnEnable : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;

  void OnEnable() override;
};

}  // namespace Stepdash
