#pragma once

#include <string>

#include "engine/core/object.h"
#include "publisher_sdk/ads_manager_base.h"
#include "publisher_sdk/brisk_sdk_settings.h"

namespace service_clients {
class MediationEventReceiver;
}

namespace BriskInternal {

/// The ad-mediation adapter: starts the mediation client with the app key
/// of the settings (after the consent), keeps one interstitial loading or
/// ready (requested at start, again 1 s after every failure and close),
/// shows the banner at the bottom, and turns every mediation event into the
/// ads manager's notifications. The two rewarded signals, video closed and
/// reward granted, which come in either order, become exactly one end
/// report: at the close when the reward came first, at the reward when it
/// comes within 5 s of the close, and as not rewarded 5 s after a close
/// without reward.
///
/// Mediation events may come on the client's own thread: each is handed to
/// the main thread before any state is touched. The app key is never logged.
class IronSourceManager : public AdsManagerBase {
 public:
  static constexpr const char* kTypeName = "IronSourceManager";
  static constexpr const char* kGuid = "notSet";
  static constexpr const char* kNetwork = "cantGetNetwork";

  bool rewardedAdSuccessBeforeClose = false;
  bool waitToReceiveReward = false;
  bool bannerLoadAsked = false;
  static inline float refetchPeriodAfterError = 1;
  static inline float refetchPeriodAfterClose = 1;
  static inline float waitToReceiveRewardDuration = 5;
  /// Engine-clock seconds of the start of the current interstitial request.
  static inline double lastInterstitialFetchStartTime = 0;
  /// Engine-clock seconds of the start of the current rewarded loading period.
  static inline double lastRewardedFetchStartTime = 0;

  static const IronSourceIDs& GetIronSourceIDs();

  bool BannerAvailable() override { return true; }
  bool InterstitialAvailable() override;
  bool RewardedAvailable() override;
  void InitializeAdsManager() override;
  void UpdatePrivacySettings() override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewarded() override;
  void ShowMediationTestSuite() override;
  std::string ToString() const override;

  /// The mediation client's event receiver, a child of this adapter.
  service_clients::MediationEventReceiver* Receiver() const;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // The mediation events, on the main thread.
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const std::string& error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const std::string& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const std::string& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdShowFailedEvent(const std::string& error);

 private:
  void SubscribeBannerEvents();
  void SubscribeInterstitialAndRewardedEvents();
  void FetchBanner();
  void FetchInterstitial();
  void ResetInterstitialRefetchTimer(float period);
  void RefetchInterstitial();
  void StartWaitToReceiveReward();
  void WaitToReceiveRewardTimeout();
  void StopWaitToReceiveReward(bool receivedReward);

  engine::Ref<service_clients::MediationEventReceiver> receiver_;
};

}  // namespace BriskInternal
