#pragma once

#include <string>

#include "engine/core/event.h"
#include "game_flow/singleton_template.h"
#include "service_adapters/ads_caller.h"

namespace Stepdash {

/// The game's ads: interstitial placement opportunities paced by the game's
/// own rule (a longer wait before the very first interstitial of an
/// installation, a shorter one after, one request per `interstitialFrequency`
/// opportunities), and the rewarded handshake passed through to the call
/// manager. Made once per run and kept across scene loads, so the pacing
/// runs from the start of the run and not from each level's load.
///
/// A requested rewarded video always ends: when it has not come on screen
/// `rewardedStartTimeOut` real seconds after the request (nothing loaded,
/// no caller, a show that failed silently), it counts as not watched.
class AdsManager : public GameFramework::Template::SingletonTemplate<AdsManager> {
 public:
  static inline engine::StaticEvent<bool> onRewardedAdEnd;
  static inline engine::StaticEvent<bool> onShowBanner;
  static inline engine::StaticEvent<> onShowInterstitial;

  bool debug_testInterstitial = false;
  int interstitialFrequency = 1;
  float firstDelayBetweenInterstitial = 60;
  float delayBetweenInterstitial = 30;
  int interstitialOpportunityCount = 0;
  bool rewardedVideoInProgress = false;
  /// Wall-clock seconds (the engine's clock) of the last interstitial request.
  double lastInterstitialTime = 0;
  // Ours, beyond the publisher's list.
  /// Real seconds a requested rewarded video may take to come on screen.
  float rewardedStartTimeOut = 5;
  /// The name the game's clock is paused under while a full-screen ad shows.
  static inline const std::string kAdsPauseName = "Ads";

  static inline const std::string firstInterstitial_keySave = "AdsManager_FirstInterstitial";

  void NotifyInterstitialPlacementOpportunity();
  /// `listener` hears this answer and every later one, until its owner goes.
  void NotifyRewardedOpportunity(RewardedListener listener);
  /// `listener` hears once whether the reward was earned.
  void ShowRewardedAd(RewardedListener listener);
  /// Stops `owner`'s listeners from hearing anything more.
  void RemoveRewardedListener(engine::Object* owner);
  void ShowBanner(bool visible);
  bool RewardedAdAvailable();
  void ClearInterstitialCounter() { interstitialOpportunityCount = 0; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRewardedCanBeCalled(bool canBeCalled);
  void OnRewardedAdEnd(bool success);
  void OnFullScreenAd(bool showing);

  RewardedListeners onRewardedCanBeCalled_;
  RewardedListener onRewardedAdEnd_;
  engine::Subscription fullScreenAd_;
  double rewardedRequestTime_ = 0;
  bool rewardedStarted_ = false;
  bool adsPausePushed_ = false;
};

}  // namespace Stepdash
