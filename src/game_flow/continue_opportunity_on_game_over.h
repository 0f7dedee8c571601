#pragma once

#include "game_flow/game_behaviour.h"

namespace GameFramework::SimpleGame {

/// Starts the continue offer at each game over.
class ContinueOpportunity_OnGameOver : public GameBehaviour {
 protected:
  void OnGameOver() override;
};

}  // namespace GameFramework::SimpleGame
