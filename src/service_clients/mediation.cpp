/*
 * Plays an ad client from a script: loads, shows and closes are timed steps, and each outcome is
 * an event sent to the receivers. The public methods log the call and change the one shared State.
 * What takes time is handed to ServiceRunner::Schedule with a serial, which the callback compares
 * with State before acting. Results leave through Fire, which logs them and delivers them to a
 * snapshot of the receivers, while MediationPresenter is told what to draw. Init starts the first
 * rewarded load, and each later one follows a close or a failed show that used up a video;
 * interstitials and banners load on request.
 */
#include "service_clients/mediation.h"

#include <algorithm>
#include <vector>

#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "service_clients/mediation_presenter.h"
#include "service_clients/service_log.h"
#include "service_clients/service_runner.h"
#include "service_clients/service_script.h"

namespace service_clients {
namespace {

using Receivers = std::vector<std::shared_ptr<MediationEventReceiver::Shared>>;
using json = nlohmann::ordered_json;

// One value, not a flag for each kind, so two full-screen ads can never be up together.
enum class Showing { None, Interstitial, Rewarded };

// Seconds a watched rewarded video stays up with its reward shown before it
// closes itself.
constexpr double kRewardedCloseSeconds = 1.5;

// The defaults are the state of a fresh run, because Reset simply assigns State(). A new field
// needs a default that means "nothing has happened yet".
struct State {
  bool initialized = false;
  Receivers receivers;
  // Each load and each show has its serial, so an answer that comes after a
  // newer request, or a close that comes after the player closed, is dropped.
  uint64_t serial = 0;
  bool interstitialReady = false;
  // Serial of the load whose answer is still wanted. Serials start at 1, so 0 matches no load and
  // serves to cancel one.
  uint64_t interstitialLoad = 0;
  bool rewardedAvailable = false;
  uint64_t rewardedLoad = 0;
  Showing showing = Showing::None;
  uint64_t show = 0;
  // Engine-clock seconds from which CloseFullScreenAd accepts the close of an interstitial;
  // rewarded videos go by videoEnded instead.
  double closableAt = 0;
  bool videoEnded = false;
  // Set when the reward is fired or scheduled, so that one video cannot pay twice.
  bool rewardGiven = false;
  bool bannerLoaded = false;
  bool bannerDisplayed = false;
  uint64_t bannerLoad = 0;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& S() {
  static State state;
  return state;
}

// The client lives as long as the process, like the real library; a fresh
// run (a test, a command's session) starts it again, so an ad loaded for one
// run is never shown in the next, whatever that run's script says.
const engine::StaticResetRegistration kReset(&Mediation::Reset);

const MediationScript& Script() { return ServiceScript::Current().mediation; }

// Logs the event, then calls it on every receiver on the scripted thread.
void Fire(const char* event, json fields, std::function<void(const MediationHandlers&)> call) {
  // Logged before delivery, so the log has events in the order they were fired, whichever thread
  // the handlers run on.
  ServiceLog::Write(Mediation::kService, "deliver", event, fields);
  // The copy fixes who gets this event and shares ownership of their handlers: a receiver added
  // later misses it, and one removed meanwhile can still be called. The handlers themselves are
  // read by Copy at delivery, so a change made before then still counts.
  Receivers receivers = S().receivers;
  ServiceRunner::Deliver(ServiceScript::Current().deliverOn,
                         [receivers = std::move(receivers), call = std::move(call)] {
                           for (const auto& receiver : receivers) call(receiver->Copy());
                         });
}

// Args comes from the handler's signature and Given from the values passed. They are separate
// packs because they may differ: a Text handler takes const std::string& while the caller gives a
// std::string. The values are captured by copy, since delivery may come after the caller has
// returned.
template <class... Args, class... Given>
void Fire(const char* event, json fields, std::function<void(Args...)> MediationHandlers::*slot,
          Given... args) {
  Fire(event, std::move(fields), [slot, args...](const MediationHandlers& handlers) {
    // A receiver may leave handlers unset, and calling an empty std::function throws.
    if (handlers.*slot) (handlers.*slot)(args...);
  });
}

void Call(const char* call, json fields = json::object()) {
  ServiceLog::Write(Mediation::kService, "call", call, fields);
}

// Loading and displaying may come in either order. With DisplayBanner first, visible is false
// until the load's answer calls this again. Hiding goes through Instance, so that no presenter is
// created just to hide a banner.
void UpdateBanner() {
  const bool visible = S().bannerLoaded && S().bannerDisplayed;
  if (MediationPresenter* presenter =
          visible ? MediationPresenter::Ensure() : MediationPresenter::Instance())
    presenter->SetBanner(visible);
}

// Starts a load and makes it the current one, superseding any still waiting. A load that does not
// fill reports false and is not tried again from here.
void LoadRewarded() {
  const uint64_t load = S().rewardedLoad = ++S().serial;
  ServiceRunner::Schedule(Script().rewarded.loadSeconds, [load] {
    if (load != S().rewardedLoad) return;
    S().rewardedAvailable = Script().rewarded.fill;
    Fire("rewardedVideoAvailabilityChanged", {{"value", S().rewardedAvailable}},
         &MediationHandlers::rewardedVideoAvailabilityChanged, S().rewardedAvailable);
  });
}

// Runs before the closed event is fired, so a handler that reacts by showing another ad does not
// find this one still in the way.
void EndFullScreen() {
  S().showing = Showing::None;
  if (MediationPresenter* presenter = MediationPresenter::Instance()) presenter->HideFullScreen();
}

void CloseInterstitial() {
  EndFullScreen();
  Fire("interstitialClosed", json::object(), &MediationHandlers::interstitialClosed);
}

void CloseRewarded() {
  EndFullScreen();
  Fire("rewardedVideoClosed", json::object(), &MediationHandlers::rewardedVideoClosed);
  // With BeforeClose, EndRewardedVideo has already set rewardGiven. With AfterClose the reward
  // follows the closed event by rewardDelaySeconds, and it carries no show serial: it arrives even
  // if another ad has opened by then.
  if (Script().reward == RewardOrder::AfterClose && !S().rewardGiven) {
    S().rewardGiven = true;
    ServiceRunner::Schedule(Script().rewardDelaySeconds, [] {
      Fire("rewardedVideoRewarded", {{"placement", Mediation::kRewardedPlacement}},
           &MediationHandlers::rewardedVideoRewarded, std::string(Mediation::kRewardedPlacement));
    });
  }
  // The next video starts loading once this one is gone.
  LoadRewarded();
}

// Runs when the video's time is up. It makes the ad closable, pays the reward if the script puts
// it before the close, and arms the automatic close.
void EndRewardedVideo(uint64_t show) {
  if (show != S().show || S().showing != Showing::Rewarded) return;
  // From here CloseFullScreenAd accepts the player's close.
  S().videoEnded = true;
  Fire("rewardedVideoEnded", json::object(), &MediationHandlers::rewardedVideoEnded);
  if (Script().reward == RewardOrder::BeforeClose) {
    S().rewardGiven = true;
    Fire("rewardedVideoRewarded", {{"placement", Mediation::kRewardedPlacement}},
         &MediationHandlers::rewardedVideoRewarded, std::string(Mediation::kRewardedPlacement));
  }
  // Sent for either reward order, because the presenter shows its close button only after this
  // call.
  if (MediationPresenter* presenter = MediationPresenter::Instance())
    presenter->ShowRewardGranted();
  // The player may close first. If show 4 is closed after 0.5 seconds, this callback at 1.5 finds
  // showing at None, or a newer show with a higher serial, and leaves it alone.
  ServiceRunner::Schedule(kRewardedCloseSeconds, [show] {
    if (show == S().show && S().showing == Showing::Rewarded) CloseRewarded();
  });
}

}  // namespace

void Mediation::Init(const std::string& appKey) {
  // Whether the client was given its key, never the key.
  Call("init", {{"appKey", appKey.empty() ? "missing" : "set"}});
  // Repeated calls are logged but do not start another load.
  if (S().initialized) return;
  S().initialized = true;
  LoadRewarded();
}

bool Mediation::IsInitialized() { return S().initialized; }

// This call and the two after it only leave a line in the log; they do not affect which ads are
// served.
void Mediation::SetConsent(bool consent) { Call("setConsent", {{"value", consent}}); }

void Mediation::OnApplicationPause(bool paused) { Call("onApplicationPause", {{"value", paused}}); }

void Mediation::ValidateIntegration() { Call("validateIntegration"); }

// The size is not used, and the log line says SMART for each load. bannerLoaded is left alone
// here, so a banner already up stays while the new load runs, and also if that load fails.
void Mediation::LoadBanner(BannerSize, BannerPosition position) {
  Call("loadBanner",
       {{"size", "SMART"}, {"position", position == BannerPosition::Bottom ? "bottom" : "top"}});
  const uint64_t load = S().bannerLoad = ++S().serial;
  ServiceRunner::Schedule(Script().bannerSeconds, [load] {
    if (load != S().bannerLoad) return;
    if (!Script().bannerOk) {
      Fire("bannerLoadFailed", {{"error", kNoFill}}, &MediationHandlers::bannerLoadFailed,
           std::string(kNoFill));
      return;
    }
    S().bannerLoaded = true;
    // Done before the event, so BannerShowing is already up to date for a handler that asks.
    UpdateBanner();
    Fire("bannerLoaded", json::object(), &MediationHandlers::bannerLoaded);
  });
}

void Mediation::DisplayBanner() {
  Call("displayBanner");
  S().bannerDisplayed = true;
  UpdateBanner();
}

void Mediation::HideBanner() {
  Call("hideBanner");
  S().bannerDisplayed = false;
  UpdateBanner();
}

void Mediation::DestroyBanner() {
  Call("destroyBanner");
  S().bannerLoaded = false;
  // Cancels a load still waiting for its answer. bannerDisplayed is kept, so a banner loaded later
  // appears without another DisplayBanner unless HideBanner was called.
  S().bannerLoad = 0;
  UpdateBanner();
}

bool Mediation::BannerShowing() { return S().bannerLoaded && S().bannerDisplayed; }

void Mediation::ClickBanner() {
  if (!BannerShowing()) return;
  Fire("bannerClicked", json::object(), &MediationHandlers::bannerClicked);
}

void Mediation::LoadInterstitial() {
  Call("loadInterstitial");
  // An ad that was ready is given up at once, even if the new load then fails to fill.
  S().interstitialReady = false;
  const uint64_t load = S().interstitialLoad = ++S().serial;
  ServiceRunner::Schedule(Script().interstitial.loadSeconds, [load] {
    if (load != S().interstitialLoad) return;
    if (!Script().interstitial.fill) {
      Fire("interstitialLoadFailed", {{"error", kNoFill}},
           &MediationHandlers::interstitialLoadFailed, std::string(kNoFill));
      return;
    }
    S().interstitialReady = true;
    Fire("interstitialReady", json::object(), &MediationHandlers::interstitialReady);
  });
}

// Does not look at expireAfterAnswer, so a true answer can still be followed by a failed show, as
// that script setting intends.
bool Mediation::IsInterstitialReady() {
  const bool ready = S().interstitialReady && S().showing == Showing::None;
  Call("isInterstitialReady", {{"result", ready}});
  return ready;
}

void Mediation::ShowInterstitial() {
  Call("showInterstitial");
  const MediationAdScript& script = Script().interstitial;
  const char* failure = nullptr;
  // The order of the tests matters: without a ready ad, or with another on screen, the answer is
  // 509 even if the script also asks for an expiry or a show failure.
  if (!S().interstitialReady || S().showing != Showing::None) {
    failure = "code 509 : Show Fail - No ads to show";
  } else if (script.expireAfterAnswer) {
    failure = "code 524 : Show Fail - Ad expired";
  } else if (script.showFailure) {
    failure = "code 520 : Show Fail - Internal error";
  }
  // The ad is spent whether or not the show succeeds, and a load still under way is dropped too.
  // LoadInterstitial must be called again before the next show.
  S().interstitialReady = false;
  S().interstitialLoad = 0;
  if (failure) {
    Fire("interstitialShowFailed", {{"error", failure}}, &MediationHandlers::interstitialShowFailed,
         std::string(failure));
    return;
  }
  S().showing = Showing::Interstitial;
  const uint64_t show = S().show = ++S().serial;
  const double now = engine::Time::realtimeSinceStartup();
  // The close button never waits longer than the ad lasts: with closableSeconds 5 and an ad of 3
  // seconds, it is closable at now + 3.
  S().closableAt = now + std::min(Script().closableSeconds, script.seconds);
  MediationPresenter::Ensure()->ShowInterstitial(S().closableAt, now + script.seconds);
  Fire("interstitialOpened", json::object(), &MediationHandlers::interstitialOpened);
  Fire("interstitialShowSucceeded", json::object(), &MediationHandlers::interstitialShowSucceeded);
  // Closes the ad by itself unless the player already did; the serial keeps this timer off a later
  // interstitial.
  ServiceRunner::Schedule(script.seconds, [show] {
    if (show == S().show && S().showing == Showing::Interstitial) CloseInterstitial();
  });
}

bool Mediation::IsRewardedVideoAvailable() {
  const bool available = S().rewardedAvailable && S().showing == Showing::None;
  Call("isRewardedVideoAvailable", {{"result", available}});
  return available;
}

void Mediation::ShowRewardedVideo() {
  Call("showRewardedVideo");
  const MediationAdScript& script = Script().rewarded;
  const char* failure = nullptr;
  if (!S().rewardedAvailable || S().showing != Showing::None) {
    failure = "code 509 : Show Fail - No ads to show";
  } else if (script.expireAfterAnswer) {
    failure = "code 524 : Show Fail - Ad expired";
  } else if (script.showFailure) {
    failure = "code 520 : Show Fail - Internal error";
  }
  // Kept because the flag is cleared next, and both the availability event and the reload depend
  // on what it was.
  const bool wasAvailable = S().rewardedAvailable;
  S().rewardedAvailable = false;
  if (wasAvailable) {
    Fire("rewardedVideoAvailabilityChanged", {{"value", false}},
         &MediationHandlers::rewardedVideoAvailabilityChanged, false);
  }
  if (failure) {
    Fire("rewardedVideoShowFailed", {{"error", failure}},
         &MediationHandlers::rewardedVideoShowFailed, std::string(failure));
    // Replaces the video this failed call used up. If none was available, a load may still be
    // running, and a new one would supersede it and start its wait again.
    if (wasAvailable) LoadRewarded();
    return;
  }
  S().showing = Showing::Rewarded;
  // Left over from the previous video, these would let the new one be closed early or go without
  // its reward.
  S().videoEnded = false;
  S().rewardGiven = false;
  const uint64_t show = S().show = ++S().serial;
  const double now = engine::Time::realtimeSinceStartup();
  MediationPresenter::Ensure()->ShowRewarded(now, now + script.seconds);
  Fire("rewardedVideoOpened", json::object(), &MediationHandlers::rewardedVideoOpened);
  Fire("rewardedVideoStarted", json::object(), &MediationHandlers::rewardedVideoStarted);
  ServiceRunner::Schedule(script.seconds, [show] { EndRewardedVideo(show); });
}

bool Mediation::FullScreenAdShowing() { return S().showing != Showing::None; }

// A request that comes too early is ignored without an event. An accepted one takes the same path
// as the automatic close, so receivers see the same events either way.
void Mediation::CloseFullScreenAd() {
  switch (S().showing) {
    case Showing::Interstitial:
      if (engine::Time::realtimeSinceStartup() >= S().closableAt) CloseInterstitial();
      break;
    case Showing::Rewarded:
      if (S().videoEnded) CloseRewarded();
      break;
    case Showing::None:
      break;
  }
}

void Mediation::ClickFullScreenAd() {
  if (S().showing == Showing::Interstitial)
    Fire("interstitialClicked", json::object(), &MediationHandlers::interstitialClicked);
}

// Duplicates are not checked for: a receiver added twice gets each event twice, and RemoveReceiver
// takes out both entries.
void Mediation::AddReceiver(std::shared_ptr<MediationEventReceiver::Shared> receiver) {
  S().receivers.push_back(std::move(receiver));
}

void Mediation::RemoveReceiver(const std::shared_ptr<MediationEventReceiver::Shared>& receiver) {
  std::erase(S().receivers, receiver);
}

// Takes the ads down without firing closed events. The receivers are forgotten as well, so a
// component that is already awake hears nothing more until it is added again.
void Mediation::Reset() {
  EndFullScreen();
  if (MediationPresenter* presenter = MediationPresenter::Instance()) presenter->SetBanner(false);
  S() = State();
}

}  // namespace service_clients
