#include "characters/character_boost_shake.h"

#include "engine/core/log.h"

namespace Stepdash {

void CameraShakeHook::Shake(int shakerIndex, const CameraShakeParameters& parameters) {
  if (shake) {
    shake(shakerIndex, parameters);
    return;
  }
  // Said once: a scene without a camera rig shakes nothing, and the boosts
  // and pushes that ask for it are not faults.
  static bool told = false;
  if (!told) {
    told = true;
    engine::Log::Info("CameraShakeHook : Shake : no view shake service; shakes are skipped");
  }
}

}  // namespace Stepdash
