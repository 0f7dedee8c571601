/*
 * Selects index 0 on awake and index 1 on completion; an unset activator is warned about on awake
 * and quietly skipped on completion.
 */
#include "course/level_end_confetti_activator.h"

#include "engine/core/log.h"
#include "presentation/activator.h"

namespace Kestrel {

void LevelEndConfettiActivator::OnAwake() {
  if (Stepdash::Activator* a = activator.Get()) {
    a->SetSelectedIndex(0);
  } else {
    engine::Log::Warning("LevelEndConfettiActivator : OnAwake : no activator set");
  }
}

void LevelEndConfettiActivator::OnLevelCompleted() {
  if (Stepdash::Activator* a = activator.Get()) a->SetSelectedIndex(1);
}

}  // namespace Kestrel
