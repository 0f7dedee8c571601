#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "service_adapters/ads_caller.h"

namespace Stepdash {

/// Routes the game's ad requests to the one selected caller. Without a
/// caller nothing is available and requests go nowhere.
class AdsCallManager : public engine::Behaviour {
 public:
  bool editor_rewardedAdAvailable = true;
  bool editor_interstitialAvailable = true;
  RewardedListener onRewardAdEnd;
  RewardedListeners onRewardedCanBeCalled;

  /// Ours: raised true when the selected caller reports a full-screen ad
  /// over the game, false when it is gone.
  static inline engine::StaticEvent<bool> onFullScreenAd;

  static AdsCallManager* Instance();

  AdsCaller* Caller() const { return caller_.Get(); }
  /// Terminates the previous caller and initialises `caller` (may be none).
  void Select(AdsCaller* caller);

  bool InterstitialAvailable();
  bool RewardedAdAvailable();
  void NotifyRewardedOpportunity(RewardedListener listener);
  void ShowRewardedAd(RewardedListener listener);
  void ShowInterstitial();
  void ShowBanner(bool visible);
  void DestroyBanner();
  void DestroyInterstitial();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRewardedCanBeCalled(bool canBeCalled);
  void OnRewardedAdEnd(bool success);
  void OnFullScreenAd(bool showing);

  engine::Ref<AdsCaller> caller_;
  bool holder_ = false;
};

}  // namespace Stepdash
