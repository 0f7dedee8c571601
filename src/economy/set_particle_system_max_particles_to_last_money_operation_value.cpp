/*
 * Copies the last money operation's value into the effect's particle limit once, in Awake; later
 * operations do not alter it.
 */
#include "economy/set_particle_system_max_particles_to_last_money_operation_value.h"

#include "economy/money_manager.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"

namespace VodUduzi {

void SetParticleSystemMaxParticlesToLastMoneyOperationValue::Awake() {
  engine::ParticleSystem* effect = particleSystemComponent.Get();
  const MoneyManager* manager = MoneyManager::Instance();
  if (!effect || !manager) {
    engine::Log::Warning(
        "SetParticleSystemMaxParticlesToLastMoneyOperationValue : Awake : no effect or no "
        "MoneyManager");
    return;
  }
  // The operation's type is not checked, so a set or a spending counts just as a gain does.
  effect->maxParticles = manager->LastMoneyOperation().value;
}

}  // namespace VodUduzi
