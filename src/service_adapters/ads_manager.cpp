/*
 * Decides when an interstitial may be requested and sees each rewarded request through to one
 * result. Interstitials are paced by the real time since the last request and by a count of
 * opportunities. Rewarded requests go down through the call manager, and the end comes back to
 * OnRewardedAdEnd, which Update also calls when no video has started in time. Reports of
 * full-screen ads pause the game's clock and mark a requested video as started.
 */
#include "service_adapters/ads_manager.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/key_value_store.h"
#include "presentation/uni_time.h"
#include "service_adapters/ads_call_manager.h"

namespace Stepdash {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string SecondsText(double seconds) {
  char buffer[32];
  // Narrowed to float so the log gets the shortest digits that identify the float. to_chars writes
  // no terminator, hence the explicit end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(seconds));
  return std::string(buffer, result.ptr);
}

double Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

void AdsManager::Awake() {
  SingletonTemplate::Awake();
  if (!IsSingletonHolder()) return;
  // The first wait is measured from here, not from zero.
  lastInterstitialTime = Now();
  fullScreenAd_ = engine::Subscription(AdsCallManager::onFullScreenAd,
                                       [this](bool showing) { OnFullScreenAd(showing); });
}

void AdsManager::OnDestroy() {
  if (IsSingletonHolder()) {
    fullScreenAd_.Reset();
    // The game must not stay paused under a name nobody will take off.
    if (adsPausePushed_) UniTime::Pause(kAdsPauseName, false);
    adsPausePushed_ = false;
  }
  SingletonTemplate::OnDestroy();
}

void AdsManager::NotifyInterstitialPlacementOpportunity() {
  // Counted before the availability check, so opportunities without an ad still count towards the
  // frequency.
  ++interstitialOpportunityCount;
  const double elapsed = Now() - lastInterstitialTime;
  engine::Log::Info("AdsManager : InterstitialPlacementOpportunity : " +
                    std::to_string(interstitialOpportunityCount) + ", " + SecondsText(elapsed));
  AdsCallManager* calls = AdsCallManager::Instance();
  if (!calls || !calls->InterstitialAvailable()) {
    engine::Log::Info("AdsManager : Interstitial Not Available");
    return;
  }
  // A missing key reads as 1, meaning no interstitial has been requested yet; the 0 stored below
  // outlasts the run.
  const bool first = engine::KeyValueStore::GetInt(firstInterstitial_keySave, 1) != 0;
  const float delay = first ? firstDelayBetweenInterstitial : delayBetweenInterstitial;
  // Both conditions must hold. With a frequency of 3 and a delay of 30, a third opportunity at 20
  // s is refused, but the count stays, so a fourth at 35 s passes. The debug flag skips both
  // conditions, though not the availability check above.
  if (!debug_testInterstitial &&
      !(elapsed >= delay && interstitialOpportunityCount >= interstitialFrequency))
    return;
  engine::Log::Info("AdsManager : delayBetweenInterstial = " + SecondsText(delay));
  engine::KeyValueStore::SetInt(firstInterstitial_keySave, 0);
  lastInterstitialTime = Now();
  engine::Log::Info("AdsManager : ShowInterstitial");
  calls->ShowInterstitial();
  onShowInterstitial.Raise();
  interstitialOpportunityCount = 0;
}

void AdsManager::NotifyRewardedOpportunity(RewardedListener listener) {
  onRewardedCanBeCalled_.Add(std::move(listener));
  if (AdsCallManager* calls = AdsCallManager::Instance()) {
    calls->NotifyRewardedOpportunity(
        RewardedListener(this, [this](bool canBeCalled) { OnRewardedCanBeCalled(canBeCalled); }));
  } else {
    engine::Log::Warning(
        "AdsManager : NotifyRewardedOpportunity : no call manager; nothing can be offered");
  }
}

void AdsManager::OnRewardedCanBeCalled(bool canBeCalled) {
  onRewardedCanBeCalled_.Invoke(canBeCalled);
}

void AdsManager::ShowRewardedAd(RewardedListener listener) {
  onRewardedAdEnd_ = std::move(listener);
  // The request's state is set before the call goes out: an answer from inside it would be dropped
  // by OnRewardedAdEnd if this flag were still false. Without a call manager the flag stays up
  // until Update times the request out.
  rewardedVideoInProgress = true;
  rewardedStarted_ = false;
  rewardedRequestTime_ = Now();
  if (AdsCallManager* calls = AdsCallManager::Instance()) {
    calls->ShowRewardedAd(
        RewardedListener(this, [this](bool success) { OnRewardedAdEnd(success); }));
  }
}

void AdsManager::OnRewardedAdEnd(bool success) {
  // Drops an end that comes when nothing is in progress, such as an answer after the time-out has
  // already reported false.
  if (!rewardedVideoInProgress) return;
  engine::Log::Info(std::string("AdsManager : OnRewardedAdEnd : ") + BoolText(success));
  rewardedVideoInProgress = false;
  rewardedStarted_ = false;
  // A rewarded video restarts the count of opportunities but leaves the interstitial's elapsed
  // time running.
  interstitialOpportunityCount = 0;
  onRewardedAdEnd.Raise(success);
  // Taken out first: the requester may ask for the next video from inside.
  const RewardedListener requester = std::move(onRewardedAdEnd_);
  onRewardedAdEnd_ = RewardedListener();
  requester(success);
}

// Only the listeners go. A video in progress carries on, and its end still raises the static
// event.
void AdsManager::RemoveRewardedListener(engine::Object* owner) {
  onRewardedCanBeCalled_.Remove(owner);
  if (onRewardedAdEnd_.owned && onRewardedAdEnd_.owner == engine::Ref<engine::Object>(owner))
    onRewardedAdEnd_ = RewardedListener();
}

void AdsManager::Update() {
  // Once the ad is on screen the time-out no longer applies, so the video may run for any length.
  if (!rewardedVideoInProgress || rewardedStarted_) return;
  // With a limit of 5, a request made at 100 s ends at the first update from 105 s on.
  if (Now() - rewardedRequestTime_ < rewardedStartTimeOut) return;
  engine::Log::Warning("AdsManager : ShowRewardedAd : the rewarded video did not start within " +
                       SecondsText(rewardedStartTimeOut) + "s; it counts as not watched");
  OnRewardedAdEnd(false);
}

void AdsManager::OnFullScreenAd(bool showing) {
  if (showing && rewardedVideoInProgress) rewardedStarted_ = true;
  // Repeated reports of the same state are ignored, so each pause is matched by one release.
  if (showing == adsPausePushed_) return;
  adsPausePushed_ = showing;
  UniTime::Pause(kAdsPauseName, showing);
}

void AdsManager::ShowBanner(bool visible) {
  onShowBanner.Raise(visible);
  if (AdsCallManager* calls = AdsCallManager::Instance()) calls->ShowBanner(visible);
}

bool AdsManager::RewardedAdAvailable() {
  AdsCallManager* calls = AdsCallManager::Instance();
  return calls && calls->RewardedAdAvailable();
}

}  // namespace Stepdash
