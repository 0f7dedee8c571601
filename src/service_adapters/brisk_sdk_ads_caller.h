#pragma once

#include "engine/core/event.h"
#include "service_adapters/ads_caller.h"

namespace Stepdash {

/// The caller bound to the publisher SDK: requests become calls of the
/// SDK's facade, whose ads manager paces them and talks to the ad network.
class BriskSDKAdsCaller : public AdsCaller {
 public:
  /// The SDK's last answer to a rewarded opportunity.
  bool rewardedCanBeCalled = false;

  using AdsCaller::NotifyRewardedOpportunity;
  using AdsCaller::ShowRewardedAd;

  // The SDK decides availability itself.
  bool BannerAvailable() override { return true; }
  bool InterstitialAvailable() override { return true; }
  bool RewardedAdAvailable() override;
  /// Shows the banner, or hides it when `visible` is false.
  void ShowBanner(bool visible) override;
  void DestroyBanner() override;
  void DestroyInterstitial() override;
  void ShowInterstitial() override;
  void NotifyRewardedOpportunity() override;
  void ShowRewardedAd() override;
  /// Also starts listening for the SDK's full-screen ads.
  void Initialize() override;
  void Terminate() override;

  void OnDestroy() override;

 private:
  engine::Subscription fullScreenAd_;
};

}  // namespace Stepdash
