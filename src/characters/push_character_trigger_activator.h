#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Activator;
class PushCharacter;

/// Switches the push volume on only while its character is boosting, so a
/// character pushes others only then. Index 0 of the activator is the volume
/// off, index 1 on.
class PushCharacterTriggerActivator : public engine::Behaviour {
 public:
  engine::Ref<PushCharacter> pushCharacter;
  engine::Ref<Activator> activator;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace Stepdash
