#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "publisher_sdk/ads_advanced_settings.h"
#include "publisher_sdk/ads_manager_base.h"

namespace BriskInternal {

/// The SDK's one authority over advertising. The game reports opportunities
/// and this decides whether an ad is shown: the interstitial pacing (a delay
/// between interstitials, an optional one shortly after launch, an optional
/// one on the return from the background), the rewarded handshake, the
/// banner, and the analytics events of every step of the ad funnel. The ad
/// network is reached through the mediation adapter, made by `Initialize`.
///
/// Elapsed times are read on the engine's wall clock; the delays are named
/// delayed calls in game time. Main thread only.
///
/// A rewarded request always ends: with nothing to show, a second check
/// that fails, a show failure or an ad that expired after the availability
/// answer, the requester is told false on the next frame and the request is
/// forgotten.
class BriskAdsManager : public engine::Behaviour {
 public:
  static constexpr const char* kTypeName = "BriskAdsManager";

  engine::Ref<AdsManagerBase> adsManager;
  std::function<void(bool)> onRewardedCanBeCalled;
  bool rewardedCanBeCalled = true;
  std::function<void(bool)> onRewardedEnd;
  /// Engine-clock seconds; meaningful once `Initialize` has run.
  double lastInterstitialTime = 0;
  bool showLaunchInterstitialAsSoonAsFetched = false;
  bool showResumeInterstitialAsSoonAsFetched = false;
  bool autoShowBannerAtStart = true;
  double lastResumeInterstitialTime = 0;
  double interstitialAtLaunchUsualOpportunityTime = 0;

  static BriskAdsManager* Instance();
  bool RewardedAvailable();
  bool InterstitialAvailable();
  /// Read afresh each time, so a cohort's override counts at once.
  static const AdsAdvancedSettings& GetAdsAdvancedSettings();

  void Initialize();
  void UpdatePrivacySettings();
  void NotifyInterstitialOpportunity();
  void NotifyRewardedOpportunity(std::function<void(bool)> callback);
  void ShowRewarded(std::function<void(bool)> callback);
  void ShowBanner();
  void HideBanner();
  void ShowMediationTestSuite();

  void NotifyBannerRequest();
  void NotifyBannerCreated();
  void NotifyBannerStart(const std::string& guid, const std::string& network);
  void NotifyBannerLoadingFailure(const std::string& guid);
  void NotifyBannerClick(const std::string& guid);
  void NotifyInterstitialRequest();
  void NotifyInterstitialLoaded(float loadDurationInSeconds, const std::string& guid,
                                const std::string& network);
  void NotifyInterstitialLoadingFailure(float loadDurationInSeconds, const std::string& error,
                                        const std::string& guid);
  void NotifyInterstitialStart(const std::string& guid);
  void NotifyInterstitialEnd(const std::string& guid);
  void NotifyInterstitialClick(const std::string& guid);
  void NotifyRewardedRequest();
  void NotifyRewardedLoaded(float loadDurationInSeconds, const std::string& guid,
                            const std::string& network);
  void NotifyRewardedLoadingFailure(float loadDurationInSeconds, const std::string& error,
                                    const std::string& guid);
  void NotifyRewardedStart(const std::string& guid);
  void NotifyRewardedEnd(bool success, const std::string& guid);
  void NotifyRewardedClick(const std::string& guid);
  /// Ours: the video could not be shown; its requester is told false.
  void NotifyRewardedShowFailure(const std::string& error, const std::string& guid);
  /// Ours: raised on the facade's `onFullScreenAd`.
  void NotifyFullScreenAd(bool showing);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  std::string ToString() const;

 private:
  void OnSettingsChange_InterstitialAtLaunch();
  void NotifyInterstitialLaunchOpportunity(float delay);
  void AskInterstitialAtLaunch();
  void LaunchInterstitialTimeOut();
  void ShowInterstitialAtLaunch();
  void NotifyResumeInterstitialOpportunity();
  void AskInterstitialAtResume();
  void ResumeInterstitialTimeOut();
  void ShowInterstitialAtResume();
  void ShowInterstitial();
  void OnRewardedCanBeCalled(bool value);
  /// Tells the requester false on the next frame and forgets it.
  void AnswerRewardedEndFalseNextFrame(std::function<void(bool)> callback);
  void ResetPacing();

  engine::Subscription settingsChange_;
  bool fullScreenAd_ = false;
};

}  // namespace BriskInternal
