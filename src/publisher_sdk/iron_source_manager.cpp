/*
 * Connects the ad mediation client to the common ads manager: it requests and shows banners,
 * interstitials and rewarded videos, and turns the client's events into the base class's reports.
 * Client events may arrive on another thread, so OnMain queues them through VelaThread before a
 * member function handles them. Interstitials are requested again by a named timer after an error
 * or a close. For rewarded videos, the reward and the close may come in either order; two flags
 * and a second timer join them into one end report. Awake must run before InitializeAdsManager,
 * which sets consent, starts the client, subscribes and then loads.
 */
#include "publisher_sdk/iron_source_manager.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/brisk_utility.h"
#include "publisher_sdk/vela_thread.h"
#include "service_clients/mediation.h"
#include "service_clients/mediation_event_receiver.h"

namespace BriskInternal {
namespace {

using service_clients::Mediation;
using service_clients::MediationHandlers;

// Timer names shared by Invoke and CancelInvoke. Both calls must use the same name, or the old
// timer would keep running beside the new one.
constexpr const char* kRefetchInterstitial = "RefetchInterstitial";
constexpr const char* kWaitToReceiveRewardTimeout = "WaitToReceiveRewardTimeout";

double Now() { return engine::Time::realtimeSinceStartup(); }

// Whole seconds since `start`, cut toward zero, as the reports carry them.
float WholeSecondsSince(double start) { return static_cast<float>(std::trunc(Now() - start)); }

using Self = engine::Ref<IronSourceManager>;

// The event comes on whatever thread the client chose: only the handle and
// the event's own values cross, and the adapter is found again on the main
// thread.
MediationHandlers::Plain OnMain(Self self, void (IronSourceManager::*event)()) {
  return [self, event] {
    VelaThread::executeInUpdate([self, event] {
      if (IronSourceManager* adapter = self.Get()) (adapter->*event)();
    });
  };
}

// The text is captured by value, because the client's reference need not outlive its callback
// while the queued call runs later.
MediationHandlers::Text OnMain(Self self, void (IronSourceManager::*event)(const std::string&)) {
  return [self, event](const std::string& text) {
    VelaThread::executeInUpdate([self, event, text] {
      if (IronSourceManager* adapter = self.Get()) (adapter->*event)(text);
    });
  };
}

// Chosen for the handlers that take a bool; the type of the member function passed in selects the
// overload.
std::function<void(bool)> OnMain(Self self, void (IronSourceManager::*event)(bool)) {
  return [self, event](bool value) {
    VelaThread::executeInUpdate([self, event, value] {
      if (IronSourceManager* adapter = self.Get()) (adapter->*event)(value);
    });
  };
}

}  // namespace

const IronSourceIDs& IronSourceManager::GetIronSourceIDs() {
  return Brisk::BriskSDK::Settings().IronSourceIDsForPlatform();
}

// Gives "?" for the name when the component has no game object.
std::string IronSourceManager::ToString() const {
  return (gameObject() ? gameObject()->name() : std::string("?")) + " (" + kTypeName + ")";
}

// Creates the receiver the subscriptions need. Without it both Subscribe functions return silently
// and no ad event reaches this adapter.
void IronSourceManager::Awake() {
  receiver_ = BriskUtility::CreateSubManager<service_clients::MediationEventReceiver>(transform());
}

// May be null, so callers test the result before subscribing.
service_clients::MediationEventReceiver* IronSourceManager::Receiver() const {
  return receiver_.Get();
}

bool IronSourceManager::InterstitialAvailable() { return Mediation::IsInterstitialReady(); }

bool IronSourceManager::RewardedAvailable() { return Mediation::IsRewardedVideoAvailable(); }

void IronSourceManager::InitializeAdsManager() {
  AdsManagerBase::InitializeAdsManager();
  BriskSDKLog::Log("IronSourceManager : Initialize");
  // Consent goes to the network before it starts.
  UpdatePrivacySettings();
  // The client starts after consent is given and before anything is loaded.
  Mediation::Init(GetIronSourceIDs().appID);
  // This class sends no load request for rewarded videos, so the first load duration is counted
  // from here.
  lastRewardedFetchStartTime = Now();
  // Handlers are in place before FetchBanner and FetchInterstitial, so a quick answer to either is
  // not lost.
  SubscribeBannerEvents();
  OnBannerCreated();
  SubscribeInterstitialAndRewardedEvents();
  FetchBanner();
  FetchInterstitial();
}

void IronSourceManager::SubscribeBannerEvents() {
  service_clients::MediationEventReceiver* receiver = Receiver();
  if (!receiver) return;
  const Self self(this);
  // The lambda refers to the local `self`, so Subscribe has to run it before returning. The
  // handlers it creates each keep their own copy of the handle and may live longer.
  receiver->Subscribe([&self](MediationHandlers& h) {
    h.bannerLoaded = OnMain(self, &IronSourceManager::BannerAdLoadedEvent);
    h.bannerLoadFailed = OnMain(self, &IronSourceManager::BannerAdLoadFailedEvent);
    h.bannerClicked = OnMain(self, &IronSourceManager::BannerAdClickedEvent);
    h.bannerScreenPresented = OnMain(self, &IronSourceManager::BannerAdScreenPresentedEvent);
    h.bannerScreenDismissed = OnMain(self, &IronSourceManager::BannerAdScreenDismissedEvent);
    h.bannerLeftApplication = OnMain(self, &IronSourceManager::BannerAdLeftApplicationEvent);
  });
}

void IronSourceManager::SubscribeInterstitialAndRewardedEvents() {
  service_clients::MediationEventReceiver* receiver = Receiver();
  if (!receiver) return;
  const Self self(this);
  // Fills just the interstitial and rewarded handlers; the banner ones are set in
  // SubscribeBannerEvents.
  receiver->Subscribe([&self](MediationHandlers& h) {
    h.interstitialReady = OnMain(self, &IronSourceManager::InterstitialAdReadyEvent);
    h.interstitialLoadFailed = OnMain(self, &IronSourceManager::InterstitialAdLoadFailedEvent);
    h.interstitialShowSucceeded =
        OnMain(self, &IronSourceManager::InterstitialAdShowSucceededEvent);
    h.interstitialShowFailed = OnMain(self, &IronSourceManager::InterstitialAdShowFailedEvent);
    h.interstitialClicked = OnMain(self, &IronSourceManager::InterstitialAdClickedEvent);
    h.interstitialOpened = OnMain(self, &IronSourceManager::InterstitialAdOpenedEvent);
    h.interstitialClosed = OnMain(self, &IronSourceManager::InterstitialAdClosedEvent);
    h.rewardedVideoOpened = OnMain(self, &IronSourceManager::RewardedVideoAdOpenedEvent);
    h.rewardedVideoClosed = OnMain(self, &IronSourceManager::RewardedVideoAdClosedEvent);
    h.rewardedVideoAvailabilityChanged =
        OnMain(self, &IronSourceManager::RewardedVideoAvailabilityChangedEvent);
    h.rewardedVideoStarted = OnMain(self, &IronSourceManager::RewardedVideoAdStartedEvent);
    h.rewardedVideoEnded = OnMain(self, &IronSourceManager::RewardedVideoAdEndedEvent);
    h.rewardedVideoRewarded = OnMain(self, &IronSourceManager::RewardedVideoAdRewardedEvent);
    h.rewardedVideoShowFailed = OnMain(self, &IronSourceManager::RewardedVideoAdShowFailedEvent);
  });
}

// Reads the current consent on each call, so a later change reaches the client by calling this
// again.
void IronSourceManager::UpdatePrivacySettings() {
  AdsManagerBase::UpdatePrivacySettings();
  Mediation::SetConsent(BriskPrivacyManager::IsAllowedToPersonalizedAds());
}

// Displays without loading; the load is asked for in FetchBanner.
void IronSourceManager::ShowBanner() {
  AdsManagerBase::ShowBanner();
  Mediation::DisplayBanner();
}

void IronSourceManager::HideBanner() {
  AdsManagerBase::HideBanner();
  Mediation::HideBanner();
}

// Makes no readiness test of its own. If the client cannot show the ad,
// InterstitialAdShowFailedEvent sets the timer for a new load.
void IronSourceManager::ShowInterstitial() {
  AdsManagerBase::ShowInterstitial();
  Mediation::ShowInterstitial();
}

void IronSourceManager::ShowRewarded() {
  AdsManagerBase::ShowRewarded();
  // Clears a reward left over from an earlier video. One that arrives after its wait has timed out
  // sets this flag, and without the reset the next video would count as rewarded even if it was
  // closed early.
  rewardedAdSuccessBeforeClose = false;
  Mediation::ShowRewardedVideo();
}

void IronSourceManager::ShowMediationTestSuite() {
  AdsManagerBase::ShowMediationTestSuite();
  BriskSDKLog::Log("IronSourceManager : ShowMediationTestSuite");
  Mediation::ValidateIntegration();
}

void IronSourceManager::FetchBanner() {
  BriskSDKLog::Log("IronSourceManager : Start : FetchBanner");
  Mediation::LoadBanner(service_clients::BannerSize::Smart,
                        service_clients::BannerPosition::Bottom);
  bannerLoadAsked = true;
  OnBannerRequest();
}

void IronSourceManager::FetchInterstitial() {
  // Restarted for each request, so a load duration covers the latest attempt and not the failed
  // ones before it.
  lastInterstitialFetchStartTime = Now();
  BriskSDKLog::Log("IronSourceManager : FetchInterstitial");
  // Reported before the client is asked, so the request comes ahead of its own loaded or failed
  // report.
  OnInterstitialRequest();
  Mediation::LoadInterstitial();
}

// Starting the timer again replaces the one that is running. With a period of 10 s, failures at 0
// s and 3 s lead to one request at 13 s, not to two at 10 s and 13 s.
void IronSourceManager::ResetInterstitialRefetchTimer(float period) {
  BriskSDKLog::Log("IronSourceManager : ResetInterstitialRefetchTimer : refetchPeriod = " +
                   FloatText(period));
  // One re-request however many failures come before it.
  CancelInvoke(kRefetchInterstitial);
  Invoke(kRefetchInterstitial, period, [this] { RefetchInterstitial(); });
}

void IronSourceManager::RefetchInterstitial() {
  BriskSDKLog::Log("IronSourceManager : RefetchInterstitial");
  FetchInterstitial();
}

void IronSourceManager::InterstitialAdReadyEvent() {
  // The duration is cut, not rounded: requested at 10.2 s and ready at 13.9 s, it is 3.
  const float d = WholeSecondsSince(lastInterstitialFetchStartTime);
  BriskSDKLog::Log("IronSourceManager : InterstitialAdReadyEvent : loadDurationInSeconds = " +
                   FloatText(d));
  OnInterstitialLoaded(d, kGuid, kNetwork);
}

void IronSourceManager::InterstitialAdLoadFailedEvent(const std::string& error) {
  const float d = WholeSecondsSince(lastInterstitialFetchStartTime);
  BriskSDKLog::Log("IronSourceManager : InterstitialAdLoadFailedEvent : loadDurationInSeconds = " +
                   FloatText(d) + " | error = " + error);
  OnInterstitialLoadingFailure(d, error, kGuid);
  // A new request that fails comes back here and sets the timer again, so attempts go on at this
  // interval until one loads.
  ResetInterstitialRefetchTimer(refetchPeriodAfterError);
}

// Logged and no more: InterstitialAdOpenedEvent reports the start, and a report here would count
// the same ad twice.
void IronSourceManager::InterstitialAdShowSucceededEvent() {
  BriskSDKLog::Log("IronSourceManager : InterstitialAdShowSucceededEvent");
}

void IronSourceManager::InterstitialAdShowFailedEvent(const std::string& error) {
  BriskSDKLog::Log("IronSourceManager : InterstitialAdShowFailedEvent : error = " + error);
  // A failed show is treated like a failed load: a fresh interstitial is requested after the error
  // period.
  ResetInterstitialRefetchTimer(refetchPeriodAfterError);
}

void IronSourceManager::InterstitialAdClickedEvent() {
  BriskSDKLog::Log("IronSourceManager : InterstitialAdClickedEvent");
  OnInterstitialClick(kGuid);
}

void IronSourceManager::InterstitialAdOpenedEvent() {
  BriskSDKLog::Log("IronSourceManager : InterstitialAdOpenedEvent");
  OnInterstitialStart(kGuid);
  // Paired with the false sent by InterstitialAdClosedEvent; the two must stay balanced.
  OnFullScreenAd(true);
}

void IronSourceManager::InterstitialAdClosedEvent() {
  BriskSDKLog::Log("IronSourceManager : InterstitialAdClosedEvent");
  // The full-screen state ends before the end is reported, so whoever hears the report finds it
  // already lifted.
  OnFullScreenAd(false);
  OnInterstitialEnd(kGuid);
  // The next interstitial is requested some time after this one closes, with its own period and
  // not the one used after errors.
  ResetInterstitialRefetchTimer(refetchPeriodAfterClose);
}

void IronSourceManager::BannerAdLoadedEvent() {
  BriskSDKLog::Log("IronSourceManager : BannerAdLoadedEvent");
  // A loaded banner is reported as started straight away; the screen events below just log.
  OnBannerStart(kGuid, kNetwork);
}

// Reports the failure without setting a timer; the refetch timer in this class serves
// interstitials.
void IronSourceManager::BannerAdLoadFailedEvent(const std::string& error) {
  BriskSDKLog::Log("IronSourceManager : BannerAdLoadFailedEvent : error = " + error);
  OnBannerLoadingFailure(kGuid);
}

void IronSourceManager::BannerAdClickedEvent() {
  BriskSDKLog::Log("IronSourceManager : BannerAdClickedEvent");
  OnBannerClick(kGuid);
}

void IronSourceManager::BannerAdScreenPresentedEvent() {
  BriskSDKLog::Log("IronSourceManager : BannerAdScreenPresentedEvent");
}

void IronSourceManager::BannerAdScreenDismissedEvent() {
  BriskSDKLog::Log("IronSourceManager : BannerAdScreenDismissedEvent");
}

void IronSourceManager::BannerAdLeftApplicationEvent() {
  BriskSDKLog::Log("IronSourceManager : BannerAdLeftApplicationEvent");
}

// Stands in for a load event. The clock restarts on each change, losses included, so the duration
// is the time since the last change. Started at 5.0 s and available at 12.6 s, it reports 7; lost
// at 40.0 s and back at 43.5 s, it reports 3.
void IronSourceManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  // Must be computed before the clock is reset in the next statement, or it would come out as
  // zero.
  const float d = WholeSecondsSince(lastRewardedFetchStartTime);
  lastRewardedFetchStartTime = Now();
  BriskSDKLog::Log(std::string("IronSourceManager : RewardedVideoAvailabilityChangedEvent : "
                               "rewardedVideoAvailability = ") +
                   BoolText(available) + " | loadDurationInSeconds = " + FloatText(d));
  // A loss of availability is logged and moves the clock, but is not reported as a load.
  if (available) OnRewardedLoaded(d, kGuid, kNetwork);
}

void IronSourceManager::RewardedVideoAdOpenedEvent() {
  BriskSDKLog::Log("IronSourceManager : RewardedVideoAdOpenedEvent");
  OnRewardedStart(kGuid);
  OnFullScreenAd(true);
}

// The reward can come on either side of the close. If the close came first, a wait is running and
// ends now as rewarded; otherwise the reward is remembered for RewardedVideoAdClosedEvent.
void IronSourceManager::RewardedVideoAdRewardedEvent(const std::string& placement) {
  BriskSDKLog::Log("IronSourceManager : RewardedVideoAdRewardedEvent : placement = " + placement);
  if (waitToReceiveReward) {
    StopWaitToReceiveReward(true);
  } else {
    rewardedAdSuccessBeforeClose = true;
  }
}

// Reports the end at once when the reward is already known. If it is not, the video may still have
// earned one, so the report waits for the reward or the time-out.
void IronSourceManager::RewardedVideoAdClosedEvent() {
  BriskSDKLog::Log("IronSourceManager : RewardedVideoAdClosedEvent");
  OnFullScreenAd(false);
  if (rewardedAdSuccessBeforeClose) {
    // Reported once: the next video starts from a clean slate.
    rewardedAdSuccessBeforeClose = false;
    OnRewardedEnd(true, kGuid);
    return;
  }
  StartWaitToReceiveReward();
}

// Opens the wait that StopWaitToReceiveReward ends, either from the reward event or from the timer
// set here, whichever comes first.
void IronSourceManager::StartWaitToReceiveReward() {
  BriskSDKLog::Log("IronSourceManager : StartWaitToReceiveReward");
  waitToReceiveReward = true;
  // Drops a timer left from an earlier wait, which would otherwise cut this one short.
  CancelInvoke(kWaitToReceiveRewardTimeout);
  Invoke(kWaitToReceiveRewardTimeout, waitToReceiveRewardDuration,
         [this] { WaitToReceiveRewardTimeout(); });
}

void IronSourceManager::WaitToReceiveRewardTimeout() {
  BriskSDKLog::Log("IronSourceManager : WaitToReceiveRewardTimeout");
  StopWaitToReceiveReward(false);
}

// Both ways out of the wait pass through here, so a video closed without its reward gets one end
// report.
void IronSourceManager::StopWaitToReceiveReward(bool receivedReward) {
  BriskSDKLog::Log(std::string("IronSourceManager : StopWaitToReceiveReward : receivedReward = ") +
                   BoolText(receivedReward));
  // When the reward came in time the timer is still running; left alone, it would report a second
  // end, without a reward.
  CancelInvoke(kWaitToReceiveRewardTimeout);
  // Lowered before the report, so a listener that reacts by showing another video does not meet
  // the old wait.
  waitToReceiveReward = false;
  OnRewardedEnd(receivedReward, kGuid);
}

void IronSourceManager::RewardedVideoAdStartedEvent() {
  BriskSDKLog::Log("IronSourceManager : RewardedVideoAdStartedEvent");
}

// The end of playback settles nothing; the result is decided by the reward and close events.
void IronSourceManager::RewardedVideoAdEndedEvent() {
  BriskSDKLog::Log("IronSourceManager : RewardedVideoAdEndedEvent");
}

void IronSourceManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
  BriskSDKLog::Log("IronSourceManager : RewardedVideoAdShowFailedEvent : error = " + error);
  // The requester must hear: it would otherwise wait for ever.
  OnRewardedShowFailure(error, kGuid);
}

// Forwards both directions, true on pause and false on resume, so the client can follow the
// application's state.
void IronSourceManager::OnApplicationPause(bool paused) {
  BriskSDKLog::Log(std::string("IronSourceManager : OnApplicationPause : isPaused = ") +
                   BoolText(paused));
  Mediation::OnApplicationPause(paused);
}

}  // namespace BriskInternal
