#pragma once

#include "engine/core/event.h"
#include "game_flow/game_behaviour.h"

namespace Stepdash {

/// Reports each play's start and end to the publisher SDK: level from the
/// level manager when leveling is used (else -1), score 0 (nothing scores in
/// this game yet). A game over ends the SDK's game only once it is
/// confirmed (a continued play goes on as the same game); a skipped level
/// sends "skip" before its completion ends the game.
class SDKGameEventsReporter : public GameFramework::GameBehaviour {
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

/// The race scene's SDK root, kept across loads (a second one, from a
/// reload, removes itself), and the reporter.
void AddPublisherSdkToScene();

/// Forgets the SDK's run state between commands and tests.
void ResetPublisherSdk();

}  // namespace Stepdash
