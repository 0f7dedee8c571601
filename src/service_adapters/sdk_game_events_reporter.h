#pragma once

#include "game_flow/game_behaviour.h"

namespace Stepdash {

/// Reports each play's start and end to the publisher SDK: level from the
/// level manager when leveling is used (else -1), score 0 (nothing scores in
/// this game yet). Stands in until the game's privacy and game-event call
/// layer; a game over ends the SDK's game at once, since there is no
/// continue yet.
class SDKGameEventsReporter : public GameFramework::GameBehaviour {
 protected:
  void OnGameStart() override;
  void OnGameOver() override;
  void OnLevelCompleted() override;
};

/// The race scene's SDK root, kept across loads (a second one, from a
/// reload, removes itself), and the reporter.
void AddPublisherSdkToScene();

/// Forgets the SDK's run state between commands and tests.
void ResetPublisherSdk();

}  // namespace Stepdash
