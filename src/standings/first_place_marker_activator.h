#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace Stepdash {

class Activator;

/// Shows the crown while some racer is marked as the leader (its
/// activator's index 1) and hides it while nobody is.
class FirstPlaceMarker_Activator : public engine::Behaviour {
 public:
  engine::Ref<Activator> activator;

  void Update() override;
};

}  // namespace Stepdash
