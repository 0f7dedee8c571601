/*
 * Tints a step's renderer by the parity of its index: white for 0, 2, 4, oddTint for 1, 3, 5.
 */
#include "course/step_shade.h"

#include "course/step.h"
#include "engine/render/mesh_renderer.h"

namespace Stepdash {

void StepShade::Apply() {
  const Step* s = step.Get();
  engine::MeshRenderer* renderer = stepRenderer.Get();
  if (!s || !renderer) return;
  renderer->tint = s->stepIndex % 2 == 0 ? engine::Color::white() : oddTint;
}

}  // namespace Stepdash
