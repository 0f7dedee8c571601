#pragma once

#include "engine/core/object.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

class Activator;

/// Shows the crown on the level-completed screen (index 1) when the main
/// player finished first, hides it (index 0) otherwise; checked at every
/// showing and at the completion.
class LevelCompletedCrownActivator : public GameFramework::GameBehaviour {
 public:
  engine::Ref<Activator> activator;

  void OnEnable() override;

 protected:
  void OnLevelCompleted() override;

 private:
  void Apply();
};

}  // namespace Stepdash
