/*
 * Decides when interstitials, rewarded videos and banners may be shown, passes the show calls to
 * one ad adapter, and turns the adapter's reports into analytics events. Nothing is available
 * until Initialize has created the adapter. Interstitials are asked for at launch, on resume and
 * at opportunities in the game, and all three ways end in ShowInterstitial, which restarts the
 * shared pacing clocks. A launch or resume ask that finds no ad raises a flag, and the next
 * interstitial to load is then shown unless a timeout has lowered it. For rewarded videos one
 * requester's callback is kept until the adapter reports how the video ended.
 */
#include "publisher_sdk/brisk_ads_manager.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/brisk_utility.h"
#include "publisher_sdk/iron_source_manager.h"
#include "publisher_sdk/vela_thread.h"
#include "service_clients/network.h"

namespace BriskInternal {
namespace {

using Brisk::EventProperty;
using Slot = engine::Singleton<BriskAdsManager>;
using Properties = std::vector<EventProperty>;

// The pacing times are all readings of this one clock, in seconds, so they can be subtracted from
// each other.
double Now() { return engine::Time::realtimeSinceStartup(); }

// Without an analytics manager the event is dropped silently, so the ad logic runs the same with
// or without analytics. TrackEvent takes the last two arguments in the opposite order.
void Track(const std::string& name, Brisk::EventProperties properties = std::nullopt,
           bool sendToTenjin = false) {
  if (BriskAnalyticsManager* analytics = BriskAnalyticsManager::Instance())
    analytics->TrackEvent(name, sendToTenjin, properties);
}

// The event again with the network the device is on: "_wifi", "_cellular" or "_noNet".
void TrackWithReachability(const std::string& name) {
  // One call sends two events: on Wi-Fi, "reward_trigger_notAvailable" and then
  // "reward_trigger_notAvailable_wifi". The plain name therefore counts every case, and adding the
  // two together would count each case twice.
  Track(name);
  switch (service_clients::Network::CurrentReachability()) {
    case service_clients::Reachability::Wifi:
      Track(name + "_wifi");
      break;
    case service_clients::Reachability::Cellular:
      Track(name + "_cellular");
      break;
    case service_clients::Reachability::None:
      Track(name + "_noNet");
      break;
  }
}

void NoAdapter(const char* operation) {
  BriskSDKLog::LogWarning(std::string("BriskAdsManager : ") + operation +
                          " : No ads manager set up");
}

// These four names identify the scheduled calls. CancelInvoke finds a call by the name given to
// Invoke, so both must use the same constant.
constexpr const char* kAskInterstitialAtLaunch = "AskInterstitialAtLaunch";
constexpr const char* kLaunchInterstitialTimeOut = "LaunchInterstitialTimeOut";
constexpr const char* kAskInterstitialAtResume = "AskInterstitialAtResume";
constexpr const char* kResumeInterstitialTimeOut = "ResumeInterstitialTimeOut";
// Searched for inside the network's error text, to tell "no ad to offer" from other loading
// failures.
constexpr const char* kNoFill = "No ad to show";

}  // namespace

BriskAdsManager* BriskAdsManager::Instance() { return Slot::instance(); }

// Only the instance is claimed here; the adapter waits for Initialize, so the manager can exist
// before ads are allowed to start.
void BriskAdsManager::Awake() { Slot::Claim(this, /*silent=*/true); }

void BriskAdsManager::OnDestroy() { Slot::Release(this); }

std::string BriskAdsManager::ToString() const {
  return (gameObject() ? gameObject()->name() : std::string("?")) + " (" + kTypeName + ")";
}

const AdsAdvancedSettings& BriskAdsManager::GetAdsAdvancedSettings() {
  return Brisk::BriskSDK::Settings().GetAdsAdvancedSettings();
}

// False without an adapter, so a caller can ask before Initialize without a check of its own.
bool BriskAdsManager::RewardedAvailable() {
  AdsManagerBase* adapter = adsManager.Get();
  return adapter && adapter->RewardedAvailable();
}

bool BriskAdsManager::InterstitialAvailable() {
  AdsManagerBase* adapter = adsManager.Get();
  return adapter && adapter->InterstitialAvailable();
}

// Both clocks move together, so an interstitial of one kind also holds back the other. With a
// resume minimum of 30 s, an interstitial shown at 100 s in the game stops a resume interstitial
// at 120 s, since only 20 s have passed.
void BriskAdsManager::ResetPacing() {
  lastResumeInterstitialTime = Now();
  lastInterstitialTime = Now();
}

void BriskAdsManager::Initialize() {
  // A repeated call changes nothing while the adapter exists; a second adapter would report each
  // ad twice.
  if (adsManager) return;
  // Set up before the adapter, whose reports are handed over to the main thread.
  VelaThread::initVelaThread(false);
  // The clocks start now, so the first interstitial at a game opportunity also has to wait the
  // full delayBetweenInterstitial.
  ResetPacing();
  adsManager = BriskUtility::CreateSubManager<IronSourceManager>(transform());
  if (AdsManagerBase* adapter = adsManager.Get()) adapter->InitializeAdsManager();
  const AdsAdvancedSettings& settings = GetAdsAdvancedSettings();
  BriskSDKLog::Log(std::string("BriskAdsManager : Start : interstitialAtLaunch = ") +
                   BoolText(settings.interstitialAtLaunch));
  if (settings.interstitialAtLaunch) {
    NotifyInterstitialLaunchOpportunity(settings.launchInterstitialDelay);
    return;
  }
  // The launch interstitial is off for now, but settings fetched later may turn it on. The moment
  // it would have been offered is kept, so the listener can judge whether it is still early
  // enough.
  interstitialAtLaunchUsualOpportunityTime = Now();
  settingsChange_ = engine::Subscription(BriskSDKSettings::onSettingsChange_AdsAdvancedSettings,
                                         [this] { OnSettingsChange_InterstitialAtLaunch(); });
}

void BriskAdsManager::OnSettingsChange_InterstitialAtLaunch() {
  const AdsAdvancedSettings& settings = GetAdsAdvancedSettings();
  BriskSDKLog::Log(
      std::string(
          "BriskAdsManager : OnSettingsChange_InterstitialAtLaunch : interstitialAtLaunch = ") +
      BoolText(settings.interstitialAtLaunch));
  if (!settings.interstitialAtLaunch) return;
  const double elapsed = Now() - interstitialAtLaunchUsualOpportunityTime;
  // With a launch delay of 5 s and 3 s of extra allowance the window is 8 s. A change after 2 s
  // asks in the remaining 3 s; one after 7 s gives a delay of -2 and asks at once; one after 9 s
  // is too late and does nothing.
  if (elapsed <= settings.launchInterstitialMaxAdditionalDelayDueToRemoteSettingsFetch +
                     settings.launchInterstitialDelay) {
    NotifyInterstitialLaunchOpportunity(
        static_cast<float>(settings.launchInterstitialDelay - elapsed));
  }
}

void BriskAdsManager::NotifyInterstitialLaunchOpportunity(float delay) {
  Track("inter_launch_opportunity");
  // At launch an opportunity is taken as soon as it arises, so both events are sent together. On
  // resume the second one depends on the minimum delay.
  Track("inter_launch_opportunity_taken", Properties{{"delay", delay}});
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialLaunchOpportunity : delay = " +
                   FloatText(delay));
  // Zero or less means the moment has already come, so the ask runs directly instead of being
  // scheduled.
  if (delay > 0) {
    Invoke(kAskInterstitialAtLaunch, delay, [this] { AskInterstitialAtLaunch(); });
  } else {
    AskInterstitialAtLaunch();
  }
}

void BriskAdsManager::AskInterstitialAtLaunch() {
  // Drops an ask that is still scheduled, so a direct call does not lead to a second one later.
  CancelInvoke(kAskInterstitialAtLaunch);
  BriskSDKLog::Log("BriskAdsManager : AskInterstitialAtLaunch");
  Track("inter_launch_ask");
  if (InterstitialAvailable()) {
    Track("inter_launch_ask_available");
    ShowInterstitialAtLaunch();
    return;
  }
  Track("inter_launch_ask_notAvailable");
  // The old timer must go before the new one is set, or it would lower the flag too early and cut
  // the new wait short.
  CancelInvoke(kLaunchInterstitialTimeOut);
  // NotifyInterstitialLoaded reads this flag and shows the ad as soon as one has loaded.
  showLaunchInterstitialAsSoonAsFetched = true;
  Invoke(kLaunchInterstitialTimeOut, GetAdsAdvancedSettings().interstitialAtLaunchTimeOut,
         [this] { LaunchInterstitialTimeOut(); });
}

// From here on an interstitial that loads late is no longer shown for the launch; it stays with
// the adapter for a later ask or opportunity.
void BriskAdsManager::LaunchInterstitialTimeOut() {
  Track("inter_launch_timeout");
  BriskSDKLog::Log("BriskAdsManager : LaunchInterstitialTimeOut");
  showLaunchInterstitialAsSoonAsFetched = false;
}

void BriskAdsManager::ShowInterstitialAtLaunch() {
  Track("inter_launch");
  BriskSDKLog::Log("BriskAdsManager : ShowInterstitialAtLaunch");
  // The flag and its timer are cleared before showing, so the next load does not bring up a second
  // launch interstitial and no timeout event follows a wait that succeeded.
  showLaunchInterstitialAsSoonAsFetched = false;
  CancelInvoke(kLaunchInterstitialTimeOut);
  ShowInterstitial();
}

void BriskAdsManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // Leaving and returning quickly may find the ask of the previous resume still waiting. It is
  // dropped first, so at most one is pending.
  CancelInvoke(kAskInterstitialAtResume);
  if (GetAdsAdvancedSettings().interstitialOnResume) NotifyResumeInterstitialOpportunity();
}

void BriskAdsManager::NotifyResumeInterstitialOpportunity() {
  const AdsAdvancedSettings& settings = GetAdsAdvancedSettings();
  // ResetPacing moves this time too, so the wait runs from the last interstitial of whatever kind,
  // not only from the last one shown on resume.
  const double elapsed = Now() - lastResumeInterstitialTime;
  BriskSDKLog::Log(
      "BriskAdsManager : NotifyResumeInterstitialOpportunity : "
      "elapsedTimeSinceLastResumeInterstitial = " +
      FloatText(static_cast<float>(elapsed)) + "s/" +
      FloatText(settings.resumeInterstitialMinDelay) + "s");
  Track("inter_resume_opportunity");
  // With a minimum of 30 s, a return after 12 s sends only the opportunity event, while one after
  // exactly 30 s goes on.
  if (elapsed < settings.resumeInterstitialMinDelay) return;
  Track("inter_resume_opportunity_taken");
  BriskSDKLog::Log("BriskAdsManager : Invoke AskInterstitialAtResume : resumeInterstitialDelay = " +
                   FloatText(settings.resumeInterstitialDelay));
  // Scheduled even when the delay is zero, unlike at launch, where such an ask runs directly.
  Invoke(kAskInterstitialAtResume, settings.resumeInterstitialDelay,
         [this] { AskInterstitialAtResume(); });
}

void BriskAdsManager::AskInterstitialAtResume() {
  CancelInvoke(kAskInterstitialAtResume);
  BriskSDKLog::Log("BriskAdsManager : AskInterstitialAtResume");
  Track("inter_resume_ask");
  // Before `Initialize` (the privacy pop-up still open) there is no adapter:
  // nothing is available, as when nothing has loaded.
  if (InterstitialAvailable()) {
    Track("inter_resume_ask_available");
    ShowInterstitialAtResume();
    return;
  }
  Track("inter_resume_ask_notAvailable");
  // As at launch, an earlier timer is removed first so that it cannot end the new wait before its
  // time.
  CancelInvoke(kResumeInterstitialTimeOut);
  showResumeInterstitialAsSoonAsFetched = true;
  Invoke(kResumeInterstitialTimeOut, GetAdsAdvancedSettings().interstitialOnResumeTimeOut,
         [this] { ResumeInterstitialTimeOut(); });
}

// Ends the wait begun by AskInterstitialAtResume; an ad loading after this does not interrupt the
// resumed game by itself.
void BriskAdsManager::ResumeInterstitialTimeOut() {
  Track("inter_resume_timeout");
  BriskSDKLog::Log("BriskAdsManager : ResumeInterstitialTimeOut");
  showResumeInterstitialAsSoonAsFetched = false;
}

void BriskAdsManager::ShowInterstitialAtResume() {
  Track("inter_resume");
  BriskSDKLog::Log("BriskAdsManager : ShowInterstitialAtResume");
  showResumeInterstitialAsSoonAsFetched = false;
  CancelInvoke(kResumeInterstitialTimeOut);
  lastResumeInterstitialTime = Now();
  ShowInterstitial();
}

// Availability and the delay are judged separately. With a delay of 30 s and an ad ready, a call
// after 12 s sends "interstitial_opportunity" and "inter_opportunity_available" and stops; one
// after 31 s also sends "interstitial_trigger" and "inter_trigger_available" and shows the ad.
void BriskAdsManager::NotifyInterstitialOpportunity() {
  AdsManagerBase* adapter = adsManager.Get();
  if (!adapter) {
    NoAdapter("NotifyInterstitialOpportunity");
    return;
  }
  const float delay = GetAdsAdvancedSettings().delayBetweenInterstitial;
  const double elapsed = Now() - lastInterstitialTime;
  const std::string elapsedText = FloatText(static_cast<float>(elapsed));
  BriskSDKLog::Log(
      "BriskAdsManager : NotifyInterstitialOpportunity : elapsedTimeSinceLastInterstitial = " +
      elapsedText + "s/" + FloatText(delay) + "s");
  Track("interstitial_opportunity");
  // Read once and reused below, so the opportunity and trigger events of one call agree about
  // availability.
  const bool available = adapter->InterstitialAvailable();
  if (available) {
    Track("inter_opportunity_available");
  } else {
    TrackWithReachability("inter_opportunity_notAvailable");
  }
  if (elapsed < delay) {
    BriskSDKLog::Log(
        "BriskAdsManager : NotifyInterstitialOpportunity : Interstitial can only be displayed "
        "every " +
        FloatText(delay) + "s. Time since last interstitial : " + elapsedText + "s.");
    return;
  }
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialOpportunity : Interstitial Trigger");
  Track("interstitial_trigger", std::nullopt, /*sendToTenjin=*/true);
  if (available) {
    BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialOpportunity : Interstitial Available");
    Track("inter_trigger_available");
    ShowInterstitial();
  } else {
    BriskSDKLog::Log(
        "BriskAdsManager : NotifyInterstitialOpportunity : Interstitial Not Available");
    // The clocks are not restarted here, so the next opportunity can trigger at once instead of
    // waiting for the whole delay again.
    TrackWithReachability("inter_trigger_notAvailable");
  }
}

void BriskAdsManager::ShowInterstitial() {
  BriskSDKLog::Log("BriskAdsManager : ShowInterstitial");
  // The availability test also covers a missing adapter, which makes the dereference of adsManager
  // valid.
  if (InterstitialAvailable()) adsManager->ShowInterstitial();
  // Restarted on the request, and again by NotifyInterstitialEnd, so the time the ad was on screen
  // does not count towards the next delay.
  ResetPacing();
}

void BriskAdsManager::NotifyRewardedOpportunity(std::function<void(bool)> callback) {
  AdsManagerBase* adapter = adsManager.Get();
  if (!adapter) {
    NoAdapter("NotifyRewardedOpportunity");
    // Nothing can be offered: said at once, as a false answer always is.
    if (callback) callback(false);
    return;
  }
  // Replaces the callback of an earlier opportunity. It is kept after the answer below, because
  // NotifyRewardedStart uses it again to withdraw the offer.
  onRewardedCanBeCalled = std::move(callback);
  BriskSDKLog::Log("BriskAdsManager : NotifyRewardedOpportunity : Rewarded Opportunity");
  Track("reward_opportunity");
  if (adapter->RewardedAvailable()) {
    BriskSDKLog::Log("BriskAdsManager : NotifyRewardedOpportunity : Rewarded Available");
    Track("reward_opportunity_available");
    OnRewardedCanBeCalled(true);
  } else {
    BriskSDKLog::Log("BriskAdsManager : NotifyRewardedOpportunity : Rewarded Not Available");
    TrackWithReachability("reward_opportunity_notAvailable");
    OnRewardedCanBeCalled(false);
  }
}

// Remembers the last answer as well as giving it, so NotifyRewardedStart knows whether there is an
// offer to withdraw. One callback may thus be called more than once: true when offered, then false
// when the video starts.
void BriskAdsManager::OnRewardedCanBeCalled(bool value) {
  rewardedCanBeCalled = value;
  if (onRewardedCanBeCalled) onRewardedCanBeCalled(value);
}

// The answer is left to a later update, so the requester is not called back from inside its own
// ShowRewarded call. The queued function owns the callback, which therefore outlives this call.
void BriskAdsManager::AnswerRewardedEndFalseNextFrame(std::function<void(bool)> callback) {
  if (!callback) return;
  VelaThread::executeInUpdate([callback = std::move(callback)] { callback(false); });
}

void BriskAdsManager::ShowRewarded(std::function<void(bool)> callback) {
  AdsManagerBase* adapter = adsManager.Get();
  if (!adapter) {
    NoAdapter("ShowRewarded");
    AnswerRewardedEndFalseNextFrame(std::move(callback));
    return;
  }
  BriskSDKLog::Log("BriskAdsManager : ShowRewarded : Rewarded Trigger");
  Track("rewarded_trigger");
  if (!adapter->RewardedAvailable()) {
    BriskSDKLog::Log("BriskAdsManager : ShowRewarded : Rewarded Not Available");
    TrackWithReachability("reward_trigger_notAvailable");
    // A requester told nothing would wait for ever.
    AnswerRewardedEndFalseNextFrame(std::move(callback));
    return;
  }
  // Stored only after the checks have passed, so a refused request does not overwrite the callback
  // of a video already under way.
  onRewardedEnd = std::move(callback);
  BriskSDKLog::Log("BriskAdsManager : ShowRewarded : Rewarded Available");
  Track("reward_trigger_available");
  BriskSDKLog::Log("BriskAdsManager : ShowRewarded");
  // Asked again because the logging and tracking above ran after the first check. If the video has
  // gone meanwhile, the requester still gets an answer.
  if (adapter->RewardedAvailable()) {
    adapter->ShowRewarded();
    return;
  }
  BriskSDKLog::LogWarning(
      "BriskAdsManager : ShowRewarded : the rewarded video went between the two checks; the "
      "requester is told it was not watched");
  AnswerRewardedEndFalseNextFrame(std::move(onRewardedEnd));
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
  // otherwise a later report could call it.
  onRewardedEnd = nullptr;
}

void BriskAdsManager::ShowBanner() {
  AdsManagerBase* adapter = adsManager.Get();
  if (!adapter) {
    NoAdapter("ShowBanner");
    return;
  }
  // Does nothing while the adapter has no banner; NotifyBannerCreated calls this again once there
  // is one, if autoShowBannerAtStart is set.
  if (adapter->BannerAvailable()) adapter->ShowBanner();
}

void BriskAdsManager::HideBanner() {
  // Cleared before the adapter is looked up, so hiding before Initialize also counts: a banner
  // created later is not shown by itself. ShowBanner does not set it again.
  autoShowBannerAtStart = false;
  if (AdsManagerBase* adapter = adsManager.Get()) adapter->HideBanner();
}

void BriskAdsManager::ShowMediationTestSuite() {
  AdsManagerBase* adapter = adsManager.Get();
  if (!adapter) {
    NoAdapter("ShowMediationTestSuite");
    return;
  }
  adapter->ShowMediationTestSuite();
}

void BriskAdsManager::UpdatePrivacySettings() {
  AdsManagerBase* adapter = adsManager.Get();
  if (!adapter) {
    // Consent changed before the ads started: the adapter reads it when it starts.
    NoAdapter("UpdatePrivacySettings");
    return;
  }
  adapter->UpdatePrivacySettings();
}

// Adapter events.

void BriskAdsManager::NotifyBannerRequest() {
  BriskSDKLog::Log("BriskAdsManager : NotifyBannerRequest : " + ToString());
  Track("banner_fetch");
}

void BriskAdsManager::NotifyBannerCreated() {
  BriskSDKLog::Log("BriskAdsManager : NotifyBannerCreated : " + ToString());
  Track("banner_created");
  if (autoShowBannerAtStart) ShowBanner();
}

void BriskAdsManager::NotifyBannerStart(const std::string& guid, const std::string& network) {
  BriskSDKLog::Log("BriskAdsManager : NotifyBannerStart : " + ToString() + " | guid = " + guid +
                   " | network = " + network);
  // The adapter reports a banner's loading and its start as one event, so both analytics events
  // are sent here, and only the first names the network.
  Track("banner_fetch_success", Properties{{"guid", guid}, {"network", network}});
  Track("banner_start", Properties{{"guid", guid}});
}

void BriskAdsManager::NotifyBannerLoadingFailure(const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyBannerLoadingFailure : " + ToString() +
                   " : guid = " + guid);
  Track("banner_fetch_failure", Properties{{"guid", guid}});
}

void BriskAdsManager::NotifyBannerClick(const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyBannerClick : " + ToString() + " : guid = " + guid);
  // Clicks go to Tenjin for all three ad formats; starts do so only for interstitials and rewarded
  // videos.
  Track("banner_click", Properties{{"guid", guid}}, /*sendToTenjin=*/true);
}

void BriskAdsManager::NotifyInterstitialRequest() {
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialRequest : " + ToString());
  Track("interstitial_fetch");
}

void BriskAdsManager::NotifyInterstitialLoaded(float loadDurationInSeconds, const std::string& guid,
                                               const std::string& network) {
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialLoaded : loadDurationInSeconds = " +
                   FloatText(loadDurationInSeconds) + " | guid = " + guid +
                   " | network = " + network);
  Track("interstitial_fetch_success", Properties{{"loadDurationInSeconds", loadDurationInSeconds},
                                                 {"guid", guid},
                                                 {"network", network}});
  // One loaded ad serves one wait, and the launch goes first. If both flags are up, the resume
  // flag stays up until another interstitial loads or its own timeout comes.
  if (showLaunchInterstitialAsSoonAsFetched) {
    ShowInterstitialAtLaunch();
  } else if (showResumeInterstitialAsSoonAsFetched) {
    ShowInterstitialAtResume();
  }
}

void BriskAdsManager::NotifyInterstitialLoadingFailure(float loadDurationInSeconds,
                                                       const std::string& error,
                                                       const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialLoadingFailure : loadDurationInSeconds = " +
                   FloatText(loadDurationInSeconds) + " | guid = " + guid);
  Track("interstitial_fetch_failure",
        Properties{
            {"loadDurationInSeconds", loadDurationInSeconds}, {"error", error}, {"guid", guid}});
  // A failure whose error contains the no-fill text sends two events, the general one with the
  // error and this one without it. Other errors send only the general one.
  if (error.find(kNoFill) != std::string::npos) {
    Track("interstitial_fetch_failure_noFill",
          Properties{{"loadDurationInSeconds", loadDurationInSeconds}, {"guid", guid}});
  }
}

void BriskAdsManager::NotifyInterstitialStart(const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialStart : " + ToString() +
                   " : guid = " + guid);
  Track("interstitial_start", Properties{{"guid", guid}}, /*sendToTenjin=*/true);
}

void BriskAdsManager::NotifyInterstitialEnd(const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialEnd : " + ToString() + " : guid = " + guid);
  // The delay to the next interstitial runs from the end of this one.
  ResetPacing();
  Track("interstitial_end", Properties{{"guid", guid}});
}

void BriskAdsManager::NotifyInterstitialClick(const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyInterstitialClick : " + ToString() +
                   " : guid = " + guid);
  Track("interstitial_click", Properties{{"guid", guid}}, /*sendToTenjin=*/true);
}

void BriskAdsManager::NotifyRewardedRequest() {
  BriskSDKLog::Log("BriskAdsManager : NotifyRewardedRequest : " + ToString());
  Track("rewarded_fetch");
}

void BriskAdsManager::NotifyRewardedLoaded(float loadDurationInSeconds, const std::string& guid,
                                           const std::string& network) {
  BriskSDKLog::Log("BriskAdsManager : NotifyRewardedLoaded : loadDurationInSeconds = " +
                   FloatText(loadDurationInSeconds) + " | guid = " + guid +
                   " | network = " + network);
  Track("rewarded_fetch_success", Properties{{"loadDurationInSeconds", loadDurationInSeconds},
                                             {"guid", guid},
                                             {"network", network}});
}

void BriskAdsManager::NotifyRewardedLoadingFailure(float loadDurationInSeconds,
                                                   const std::string& error,
                                                   const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyRewardedLoadingFailure : loadDurationInSeconds = " +
                   FloatText(loadDurationInSeconds) + " | guid = " + guid);
  Track("rewarded_fetch_failure",
        Properties{
            {"loadDurationInSeconds", loadDurationInSeconds}, {"error", error}, {"guid", guid}});
  // The same split as for interstitials: the no-fill event comes on top of the general failure, so
  // the two must not be added up.
  if (error.find(kNoFill) != std::string::npos) {
    Track("rewarded_fetch_failure_noFill",
          Properties{{"loadDurationInSeconds", loadDurationInSeconds}, {"guid", guid}});
  }
}

// The requester of the last opportunity hears false only if its last answer was true, so an offer
// already refused or withdrawn is not refused twice.
void BriskAdsManager::NotifyRewardedStart(const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyRewardedStart : " + ToString() + " : guid = " + guid);
  Track("rewarded_start", Properties{{"guid", guid}}, /*sendToTenjin=*/true);
  // The offer is withdrawn while the video plays.
  if (rewardedCanBeCalled) OnRewardedCanBeCalled(false);
}

void BriskAdsManager::NotifyRewardedEnd(bool success, const std::string& guid) {
  BriskSDKLog::Log(std::string("BriskAdsManager : NotifyRewardedEnd : success = ") +
                   BoolText(success) + " | guid = " + guid);
  Track("rewarded_end", Properties{{"success", success}, {"guid", guid}});
  // Exactly one of these two follows each "rewarded_end", so success and cancel together add up to
  // its count.
  Track(success ? "rewarded_end_success" : "rewarded_end_cancel", Properties{{"guid", guid}});
  // Empty when the requester gave no callback or when a show failure has already answered it.
  if (onRewardedEnd) onRewardedEnd(success);
}

void BriskAdsManager::NotifyRewardedClick(const std::string& guid) {
  BriskSDKLog::Log("BriskAdsManager : NotifyRewardedClick : " + ToString() + " : guid = " + guid);
  Track("rewarded_click", Properties{{"guid", guid}}, /*sendToTenjin=*/true);
}

void BriskAdsManager::NotifyRewardedShowFailure(const std::string& error, const std::string& guid) {
  BriskSDKLog::LogWarning("BriskAdsManager : NotifyRewardedShowFailure : " + ToString() +
                          " : guid = " + guid + " | error = " + error);
  // The callback is taken out and the member emptied before the call. The requester may ask for
  // another video from inside it, and the callback stored by that new request must not be wiped
  // afterwards.
  std::function<void(bool)> requester = std::move(onRewardedEnd);
  onRewardedEnd = nullptr;
  if (requester) requester(false);
}

void BriskAdsManager::NotifyFullScreenAd(bool showing) {
  // Repeated reports of the same state are swallowed: true, true, false raises only true, then
  // false. A listener that pauses on true and resumes on false therefore stays balanced.
  if (showing == fullScreenAd_) return;
  // Recorded before the event is raised, so a report made from within a listener is compared with
  // the new state.
  fullScreenAd_ = showing;
  Brisk::BriskSDK::onFullScreenAd.Raise(showing);
}

}  // namespace BriskInternal
