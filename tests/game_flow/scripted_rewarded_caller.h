#pragma once

#include "service_adapters/ads_caller.h"

namespace game_flow_test {

// The ad network's side, played by the test: a fill (or none) for every
// rewarded question, and each video watched or not as the test says.
class ScriptedRewardedCaller : public Stepdash::AdsCaller {
 public:
  bool fill = true;
  int shows = 0;

  void NotifyRewardedOpportunity() override { NotifyRewardedCanBeCalled(fill); }
  void ShowRewardedAd() override {
    ++shows;
    if (onFullScreenAd) onFullScreenAd(true);
  }
  void EndAd(bool watched) {
    if (onFullScreenAd) onFullScreenAd(false);
    NotifyRewardAdEnd(watched);
  }
};

}  // namespace game_flow_test
