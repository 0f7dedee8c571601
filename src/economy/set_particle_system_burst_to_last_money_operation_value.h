#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace VodUduzi {

/// When created, fires the effect's first burst once per unit of the last
/// money operation (a gain of 5 gems shows 5 puffs), optionally stretching
/// the effect's duration to fit them.
class SetParticleSystemBurstToLastMoneyOperationValue : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particleSystemComponent;
  bool scaleDurationWithCount = false;

  void Awake() override;
};

}  // namespace VodUduzi
