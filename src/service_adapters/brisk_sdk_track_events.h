#pragma once

#include "engine/core/event.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

/// Reports each game's start and end to the publisher SDK, which counts the
/// games, keeps its best score and sends the game analytics: the level from
/// the level manager when leveling is used (else -1), the score from the
/// score manager. A game over ends the SDK's game only once it is confirmed
/// (a continued play goes on as the same game; without levels every
/// confirmed game over is a finished game); a skipped level sends "skip"
/// before its completion ends the game.
class BriskSDKTrackEvents : public GameFramework::GameBehaviour {
 protected:
  void OnAwake() override;
  void OnAwakeEnd() override;
  void OnGameStart() override;
  void OnLevelCompleted() override;

 private:
  void OnGameOverConfirmed();

  engine::Subscription gameOverConfirmed_;
  engine::Subscription skipLevel_;
};

}  // namespace Stepdash
