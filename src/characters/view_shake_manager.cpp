/*
 * Routes a shake request to one shaker by its index, with both overloads ending in the same
 * lookup.
 */
#include "characters/view_shake_manager.h"

#include <string>

#include "characters/view_shaker.h"
#include "engine/core/log.h"

namespace Stepdash {

void ViewShakeManager::Shake(int shakerIndex, const ViewShakeParameters& parameters) {
  Shake(shakerIndex, parameters.duration, parameters.amplitude, parameters.frequency);
}

void ViewShakeManager::Shake(int shakerIndex, float duration, float newAmplitude,
                             float newFrequency) {
  // The range test runs before the element is read: with two shakers, -1 and 2 give null, and so
  // does a slot whose shaker is gone.
  ViewShaker* shaker = shakerIndex >= 0 && shakerIndex < static_cast<int>(shakers.size())
                           ? shakers[shakerIndex].Get()
                           : nullptr;
  if (!shaker) {
    engine::Log::Warning("ViewShakeManager : Shake : no shaker " + std::to_string(shakerIndex));
    return;
  }
  shaker->Shake(duration, newAmplitude, newFrequency);
}

}  // namespace Stepdash
