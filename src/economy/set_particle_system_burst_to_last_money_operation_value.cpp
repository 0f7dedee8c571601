/*
 * Sets the effect's first burst from the last money operation, once in Awake, stopping a playing
 * effect during the change and restarting it afterwards.
 */
#include "economy/set_particle_system_burst_to_last_money_operation_value.h"

#include "economy/money_manager.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"

namespace VodUduzi {

void SetParticleSystemBurstToLastMoneyOperationValue::Awake() {
  engine::ParticleSystem* effect = particleSystemComponent.Get();
  const MoneyManager* manager = MoneyManager::Instance();
  if (!effect || !manager) {
    engine::Log::Warning(
        "SetParticleSystemBurstToLastMoneyOperationValue : Awake : no effect or no MoneyManager");
    return;
  }
  const bool wasPlaying = effect->isPlaying();
  if (wasPlaying) effect->Stop();
  // AddMoney records the operation after onMoneyChange but before onMoneyAdd, so an effect created
  // by an onMoneyAdd handler reads the new gain.
  const int n = manager->LastMoneyOperation().value;
  if (effect->bursts.empty()) {
    engine::Log::Warning(
        "SetParticleSystemBurstToLastMoneyOperationValue : Awake : the effect has no burst");
  } else {
    engine::ParticleBurst& burst = effect->bursts.front();
    burst.cycleCount = n;
    if (scaleDurationWithCount) {
      // For a duration of 1, a repeat interval of 0.1 and n = 5 this gives 5 + 0.4 = 5.4.
      effect->duration = effect->duration * static_cast<float>(n) +
                         burst.repeatInterval * static_cast<float>(n - 1);
    }
  }
  if (wasPlaying) effect->Play();
}

}  // namespace VodUduzi
