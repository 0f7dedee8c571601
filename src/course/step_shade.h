#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class MeshRenderer;
}

namespace Stepdash {

class Step;

/// Shades every other step a little darker, so a player can count the
/// steps ahead at a glance, without a material of its own (the steps still
/// draw together and a theme still recolours them all at once).
class StepShade : public engine::Behaviour {
 public:
  engine::Ref<Step> step;
  engine::Ref<engine::MeshRenderer> stepRenderer;
  /// The tint of the odd steps; the even ones draw as their material is.
  engine::Color oddTint{0.86f, 0.86f, 0.86f, 1};

  /// Tints the renderer for the step's index now.
  void Apply();
  /// The spawner has placed and numbered the step by the time it wakes.
  void OnEnable() override { Apply(); }
};

}  // namespace Stepdash
