#pragma once

#include "course/step.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

/// Marks a step's collider so the ground sensor can find the Step under a
/// character from the collider it touches.
class StepCollider : public engine::Behaviour {
 public:
  /// The owning step, set in the step template.
  engine::Ref<Step> step;
};

}  // namespace Stepdash
