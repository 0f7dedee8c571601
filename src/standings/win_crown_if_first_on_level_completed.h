#pragma once

#include "game_flow/game_behaviour.h"

namespace Stepdash {

/// One crown to the "Crown" wallet when the main player completes the level
/// in first place (its rank is fixed by then).
class WinCrownIfFirstOnLevelCompleted : public GameFramework::GameBehaviour {
 public:
  static constexpr const char* kCrownMoneyName = "Crown";

  /// The main player exists and holds rank 1.
  static bool MainPlayerIsFirst();

 protected:
  void OnLevelCompleted() override;
};

}  // namespace Stepdash
