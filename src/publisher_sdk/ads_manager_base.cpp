/*
 * Stands between an ad source and the ads manager. The requests, from InitializeAdsManager to
 * ShowMediationTestSuite, only log here. The event methods log a line and call the matching Notify
 * method of BriskAdsManager: the three ad requests and OnBannerCreated do so at once through Now,
 * the others in a coming update through Later. Both helpers look the manager up when they run and
 * drop the event if there is none.
 */
#include "publisher_sdk/ads_manager_base.h"

#include <functional>

#include "engine/core/game_object.h"
#include "publisher_sdk/brisk_ads_manager.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/vela_thread.h"

namespace BriskInternal {
namespace {

// Runs `notify` on the ads manager during the next frame update, after the
// line is logged; dropped when the SDK has no ads manager by then.
void Later(std::string line, std::function<void(BriskAdsManager&)> notify) {
  // The text and the callable move into the closure, as the caller's frame is gone when it runs.
  // The manager is looked up inside rather than captured, so one replaced during the wait is not
  // called by an old pointer.
  VelaThread::executeInUpdate([line = std::move(line), notify = std::move(notify)] {
    BriskSDKLog::Log(line);
    if (BriskAdsManager* manager = BriskAdsManager::Instance()) notify(*manager);
  });
}

// Runs `notify` before returning, on the thread that calls it, so it does not carry a call over to
// the update as Later does. It can also overtake events already queued: after OnBannerStart and
// then OnBannerRequest in one frame, the manager hears of the request first.
void Now(const std::string& line, const std::function<void(BriskAdsManager&)>& notify) {
  BriskSDKLog::Log(line);
  if (BriskAdsManager* manager = BriskAdsManager::Instance()) notify(*manager);
}

// Brings its own separator, so it can follow any part of a line: guid "42" adds " | guid = 42".
std::string Guid(const std::string& guid) { return " | guid = " + guid; }

}  // namespace

std::string AdsManagerBase::ToString() const {
  // The name falls back to "?" without a game object, so a log line can still be built.
  return (gameObject() ? gameObject()->name() : std::string("?")) + " (AdsManagerBase)";
}

// This and the requests below it, down to ShowMediationTestSuite, raise no event themselves: what
// comes of a request reaches the manager only through the event methods.
void AdsManagerBase::InitializeAdsManager() {
  BriskSDKLog::Log("AdsManagerBase : InitializeAdsManager : " + ToString());
}
void AdsManagerBase::UpdatePrivacySettings() {
  BriskSDKLog::Log("AdsManagerBase : OnPrivacySrettingsUpdate : " + ToString());
}
void AdsManagerBase::ShowBanner() {
  BriskSDKLog::Log("AdsManagerBase : ShowBanner : " + ToString());
}
void AdsManagerBase::HideBanner() {
  BriskSDKLog::Log("AdsManagerBase : HideBanner : " + ToString());
}
void AdsManagerBase::ShowInterstitial() {
  BriskSDKLog::Log("AdsManagerBase : ShowInterstitial : " + ToString());
}
void AdsManagerBase::ShowRewarded() {
  BriskSDKLog::Log("AdsManagerBase : ShowRewarded : " + ToString());
}
void AdsManagerBase::ShowMediationTestSuite() {
  BriskSDKLog::Log("AdsManagerBase : ShowMediationTestSuite : " + ToString());
}

// Through Now, so the manager has heard of the request when this returns, before a start or
// failure reported after it.
void AdsManagerBase::OnBannerRequest() {
  Now("AdsManagerBase : OnBannerRequest : " + ToString(),
      [](BriskAdsManager& m) { m.NotifyBannerRequest(); });
}

void AdsManagerBase::OnBannerCreated() {
  Now("AdsManagerBase : OnBannerCreated : " + ToString(),
      [](BriskAdsManager& m) { m.NotifyBannerCreated(); });
}

// The line is built now, so it shows this object as it was at the event. The closure holds its own
// copies of guid and network, because the references may no longer be valid in the next update.
void AdsManagerBase::OnBannerStart(const std::string& guid, const std::string& network) {
  Later("AdsManagerBase : OnBannerStart : " + ToString() + Guid(guid) + " | network = " + network,
        [guid, network](BriskAdsManager& m) { m.NotifyBannerStart(guid, network); });
}

// Carries neither a load time nor an error text, unlike the loading failures of interstitials and
// rewarded ads.
void AdsManagerBase::OnBannerLoadingFailure(const std::string& guid) {
  Later("AdsManagerBase : OnBannerLoadingFailure : " + ToString() + Guid(guid),
        [guid](BriskAdsManager& m) { m.NotifyBannerLoadingFailure(guid); });
}

void AdsManagerBase::OnBannerClick(const std::string& guid) {
  Later("AdsManagerBase : OnBannerClick : " + ToString() + Guid(guid),
        [guid](BriskAdsManager& m) { m.NotifyBannerClick(guid); });
}

void AdsManagerBase::OnInterstitialRequest() {
  Now("AdsManagerBase : OnInterstitialRequest",
      [](BriskAdsManager& m) { m.NotifyInterstitialRequest(); });
}

// The duration is in seconds, so a load of 2500 ms is passed as 2.5. Of the two strings, guid
// comes before network.
void AdsManagerBase::OnInterstitialLoaded(float loadDurationInSeconds, const std::string& guid,
                                          const std::string& network) {
  Later("AdsManagerBase : OnInterstitialLoaded : loadDurationInSeconds = " +
            FloatText(loadDurationInSeconds) + Guid(guid) + " | network = " + network,
        [loadDurationInSeconds, guid, network](BriskAdsManager& m) {
          m.NotifyInterstitialLoaded(loadDurationInSeconds, guid, network);
        });
}

// Here error comes before guid. Both are strings, so a swapped pair compiles and reaches the
// manager swapped.
void AdsManagerBase::OnInterstitialLoadingFailure(float loadDurationInSeconds,
                                                  const std::string& error,
                                                  const std::string& guid) {
  Later("AdsManagerBase : OnInterstitialLoadingFailure : loadDurationInSeconds = " +
            FloatText(loadDurationInSeconds) + " | error = " + error + Guid(guid),
        [loadDurationInSeconds, error, guid](BriskAdsManager& m) {
          m.NotifyInterstitialLoadingFailure(loadDurationInSeconds, error, guid);
        });
}

// The guid is passed on as given; pairing a start with its end is left to the caller and the
// manager.
void AdsManagerBase::OnInterstitialStart(const std::string& guid) {
  Later("AdsManagerBase : OnInterstitialStart : " + ToString() + Guid(guid),
        [guid](BriskAdsManager& m) { m.NotifyInterstitialStart(guid); });
}

void AdsManagerBase::OnInterstitialEnd(const std::string& guid) {
  Later("AdsManagerBase : OnInterstitialEnd : " + ToString() + Guid(guid),
        [guid](BriskAdsManager& m) { m.NotifyInterstitialEnd(guid); });
}

void AdsManagerBase::OnInterstitialClick(const std::string& guid) {
  Later("AdsManagerBase : OnInterstitialClick : " + ToString() + Guid(guid),
        [guid](BriskAdsManager& m) { m.NotifyInterstitialClick(guid); });
}

void AdsManagerBase::OnRewardedRequest() {
  Now("AdsManagerBase : OnRewardedRequest", [](BriskAdsManager& m) { m.NotifyRewardedRequest(); });
}

void AdsManagerBase::OnRewardedLoaded(float loadDurationInSeconds, const std::string& guid,
                                      const std::string& network) {
  Later("AdsManagerBase : OnRewardedLoaded : loadDurationInSeconds = " +
            FloatText(loadDurationInSeconds) + Guid(guid) + " | network = " + network,
        [loadDurationInSeconds, guid, network](BriskAdsManager& m) {
          m.NotifyRewardedLoaded(loadDurationInSeconds, guid, network);
        });
}

// Same order as for interstitials: duration, error, guid.
void AdsManagerBase::OnRewardedLoadingFailure(float loadDurationInSeconds, const std::string& error,
                                              const std::string& guid) {
  Later("AdsManagerBase : OnRewardedLoadingFailure : loadDurationInSeconds = " +
            FloatText(loadDurationInSeconds) + " | error = " + error + Guid(guid),
        [loadDurationInSeconds, error, guid](BriskAdsManager& m) {
          m.NotifyRewardedLoadingFailure(loadDurationInSeconds, error, guid);
        });
}

void AdsManagerBase::OnRewardedStart(const std::string& guid) {
  Later("AdsManagerBase : OnRewardedStart : " + ToString() + Guid(guid),
        [guid](BriskAdsManager& m) { m.NotifyRewardedStart(guid); });
}

// The manager is notified for either outcome, so an end alone does not mean a reward: `success`
// has to be read.
void AdsManagerBase::OnRewardedEnd(bool success, const std::string& guid) {
  Later("AdsManagerBase : OnRewardedEnd : " + ToString() + " : success = " + BoolText(success) +
            Guid(guid),
        [success, guid](BriskAdsManager& m) { m.NotifyRewardedEnd(success, guid); });
}

void AdsManagerBase::OnRewardedClick(const std::string& guid) {
  Later("AdsManagerBase : OnRewardedClick : " + ToString() + Guid(guid),
        [guid](BriskAdsManager& m) { m.NotifyRewardedClick(guid); });
}

// Tells of an ad that failed to show, apart from OnRewardedLoadingFailure, and so has no load
// time; error again comes before guid.
void AdsManagerBase::OnRewardedShowFailure(const std::string& error, const std::string& guid) {
  Later(
      "AdsManagerBase : OnRewardedShowFailure : " + ToString() + " | error = " + error + Guid(guid),
      [error, guid](BriskAdsManager& m) { m.NotifyRewardedShowFailure(error, guid); });
}

// One event serves both states, told apart by `showing`. It is queued, so the manager does not yet
// know of the change when this returns.
void AdsManagerBase::OnFullScreenAd(bool showing) {
  Later(std::string("AdsManagerBase : OnFullScreenAd : ") + ToString() +
            " : showing = " + BoolText(showing),
        [showing](BriskAdsManager& m) { m.NotifyFullScreenAd(showing); });
}

}  // namespace BriskInternal
