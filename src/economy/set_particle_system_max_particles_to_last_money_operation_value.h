#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace VodUduzi {

/// When created, caps the effect's particles at the last money operation's
/// amount.
class SetParticleSystemMaxParticlesToLastMoneyOperationValue : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particleSystemComponent;

  void Awake() override;
};

}  // namespace VodUduzi
