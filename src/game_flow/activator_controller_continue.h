#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Stepdash {
class Activator;
}

namespace GameFramework::SimpleGame {

/// Shows the countdown screen while the continue countdown runs: index 1
/// while it runs, 0 otherwise (0 at once when created).
class ActivatorController_Continue : public engine::Behaviour {
 public:
  engine::Ref<Stepdash::Activator> activator;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnToggle(bool inProgress);

  engine::Subscription toggle_;
};

}  // namespace GameFramework::SimpleGame
