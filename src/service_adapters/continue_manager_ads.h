#pragma once

#include <functional>

#include "game_flow/continue_manager.h"

namespace GameFramework::SimpleGame {

/// The continue offered for a rewarded ad: the ads layer says whether one
/// can be shown, and the play goes on only when it was watched to its
/// reward. Without an ads layer there is nothing to offer, so the game over
/// is confirmed; asked to continue without one, the play goes on at once.
class ContinueManager_Ads : public ContinueManager {
 public:
  using ContinueManager::NotifyContinueOpportunity;

  /// The one pending answer to the ads layer's opportunity (a new request
  /// replaces it).
  std::function<void(bool)> onContinueCanBeCalled;

 protected:
  void NotifyContinueOpportunity(std::function<void(bool)> answer) override;
  void OnAskForContinue() override;
  void OnAwakeEnd() override;
};

}  // namespace GameFramework::SimpleGame
