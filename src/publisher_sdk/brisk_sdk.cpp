/*
 * Passes the game's calls on to the SDK's managers and keeps the state they share: the settings,
 * the game in progress, the games count and the best score. A game is opened by NotifyGameStart
 * and closed by NotifyGameEnd, which saves the results first, then tells analytics, then the
 * rating manager, and last the onGameEnd listeners. Managers are looked up anew at each call and
 * may be absent, in which case forwarded work is dropped, with a warning or a false answer where
 * the caller needs one.
 */
#include "publisher_sdk/brisk_sdk.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/key_value_store.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_ads_manager.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_rating_manager.h"
#include "publisher_sdk/brisk_sdk_log.h"
#include "publisher_sdk/firebase_utility.h"
#include "publisher_sdk/vela_thread.h"

namespace Brisk {
namespace {

using BriskInternal::BoolText;
using BriskInternal::BriskSDKLog;
using BriskInternal::BriskSDKSettings;

// Built on first call, so it is ready even for code that runs during static initialisation. Empty
// means that nothing has been loaded or set yet.
std::optional<BriskSDKSettings>& HeldSettings() {
  static std::optional<BriskSDKSettings> settings;
  return settings;
}

// The SDK root carries the ads manager; without it (a scene without the
// root) the facade says so and answers what it must.
BriskInternal::BriskAdsManager* Ads(const char* operation) {
  BriskInternal::BriskAdsManager* ads = BriskInternal::BriskAdsManager::Instance();
  if (!ads) BriskSDKLog::LogWarning(std::string("BriskSDK : ") + operation + " : no ads manager");
  return ads;
}

}  // namespace

BriskSDKSettings& BriskSDK::Settings() {
  auto& held = HeldSettings();
  if (!held) {
    std::string error;
    // While this load runs the holder is still empty, so nothing on the way may call
    // BriskSDKLog::Log: that asks for Settings() and would start the load again without end.
    // Warnings and errors do not read the settings and can be used.
    held = BriskSDKSettings::LoadFile(BriskSDKSettings::AssetPath(), &error);
    if (!held) {
      // Everything behind the facade expects settings: the defaults are a safe answer.
      engine::Log::Warning("Error getting Settings in InitializeBriskSDKAPI: " + error +
                           "; the defaults are used");
      held = BriskSDKSettings();
    }
  }
  // The reference points into the holder. It survives SetSettings, which assigns over the same
  // object, but not ResetForNextRun, which destroys it.
  return *held;
}

// Called before the first Settings(), this fills the holder and the asset file is not read at all.
void BriskSDK::SetSettings(const BriskSDKSettings& settings) { HeldSettings() = settings; }

int BriskSDK::GamesCount() { return engine::KeyValueStore::GetInt(gamesCountSaveKey, 0); }
int BriskSDK::BestScore() { return engine::KeyValueStore::GetInt(bestScoreSaveKey, 0); }

// This function has the same name as the manager's class, so the class has to be written with its
// namespace here.
BriskInternal::BriskPrivacyManager* BriskSDK::BriskPrivacyManager() {
  return BriskInternal::BriskPrivacyManager::Instance();
}
BriskInternal::BriskAnalyticsManager* BriskSDK::AnalyticsManager() {
  return BriskInternal::BriskAnalyticsManager::Instance();
}
BriskInternal::BriskAdsManager* BriskSDK::AdsManager() {
  return BriskInternal::BriskAdsManager::Instance();
}
BriskInternal::BriskABTestManager* BriskSDK::ABTestManager() {
  return BriskInternal::BriskABTestManager::Instance();
}
BriskInternal::BriskRatingManager* BriskSDK::RatingManager() {
  return BriskInternal::BriskRatingManager::Instance();
}

void BriskSDK::ShowPrivacySettings() {
  auto* privacy = BriskPrivacyManager();
  if (!privacy) {
    BriskSDKLog::LogWarning("BriskSDK : ShowPrivacySettings : no privacy manager");
    return;
  }
  privacy->ShowPrivacySettings();
}

engine::Event<bool>::Token BriskSDK::AddSelectToManagePrivacyListener(
    std::function<void(bool)> listener) {
  // Subscribed first, then called with a choice already made. In that case the listener runs
  // before the caller has received the token, so it cannot unsubscribe itself with it during that
  // first call. The event is static, so subscribing needs no manager.
  const auto token =
      BriskInternal::BriskPrivacyManager::onSelectToManagePrivacy.Subscribe(listener);
  if (BriskInternal::BriskPrivacyManager::HasSelectedIfManagePrivacy()) {
    listener(BriskInternal::BriskPrivacyManager::ManagePrivacy());
  }
  return token;
}

void BriskSDK::RemoveSelectToManagePrivacyListener(engine::Event<bool>::Token token) {
  BriskInternal::BriskPrivacyManager::onSelectToManagePrivacy.Unsubscribe(token);
}

engine::Event<const Cohort&>::Token BriskSDK::AddSetCohortListener(
    std::function<void(const Cohort&)> listener) {
  const auto token = BriskInternal::BriskABTestManager::onCohortSet.Subscribe(listener);
  // Asked first because the next line dereferences both the instance and its cohort.
  if (BriskInternal::BriskABTestManager::IsCohortSet())
    listener(*BriskInternal::BriskABTestManager::Instance()->Cohort());
  return token;
}

void BriskSDK::RemoveSetCohortListener(engine::Event<const Cohort&>::Token token) {
  BriskInternal::BriskABTestManager::onCohortSet.Unsubscribe(token);
}

void BriskSDK::NotifyGameStart(int level) {
  BriskSDKLog::Log("BriskSDK : NotifyGameStart : level = " + std::to_string(level));
  gameStarted = true;
  // A second start without an end simply restarts the clock: the abandoned game is neither counted
  // nor tracked as ended.
  lastGameStartTime = engine::Time::realtimeSinceStartup();
  if (auto* analytics = AnalyticsManager()) analytics->TrackGameStart(level);
  onGameStart.Raise(level);
}

void BriskSDK::NotifyGameEnd(int score, bool success, int level) {
  if (!gameStarted) return;
  // Must be worked out before the new best is saved, since afterwards the comparison would be
  // false. With a best of 100, a score of 120 beats it and is stored; another 120 does not,
  // because a tie is no new best. With nothing saved the best is 0, so a first score of 0 beats
  // nothing.
  const bool bestScoreBeaten = BestScore() < score;
  if (bestScoreBeaten) engine::KeyValueStore::SetInt(bestScoreSaveKey, score);
  // Cleared before anyone is told, so a listener that starts the next game from onGameEnd keeps
  // its start, and a second NotifyGameEnd for the same game is ignored.
  gameStarted = false;
  const int gamesCount = GamesCount() + 1;
  engine::KeyValueStore::SetInt(gamesCountSaveKey, gamesCount);
  // Subtracted in double and narrowed afterwards, so a short game keeps its precision even after a
  // long time running.
  const float duration =
      static_cast<float>(engine::Time::realtimeSinceStartup() - lastGameStartTime);
  BriskSDKLog::Log("BriskSDK : NotifyGameEnd : score = " + std::to_string(score) +
                   " | success = " + BoolText(success) + " | level = " + std::to_string(level) +
                   " | gameDurationInSeconds " + BriskInternal::FloatText(duration) +
                   " | gamesCount = " + std::to_string(gamesCount));
  if (auto* analytics = AnalyticsManager())
    analytics->TrackGameEnd(score, success, level, duration, gamesCount);
  if (auto* rating = RatingManager())
    rating->NotifyShowRateBoxOpportunity(bestScoreBeaten, success, level);
  onGameEnd.Raise(score, success, level);
}

void BriskSDK::TrackEvent(const std::string& eventName) { TrackEvent(eventName, std::nullopt); }

void BriskSDK::TrackEvent(const std::string& eventName, const EventProperties& eventProperties) {
  // A missing set of properties goes to the log text as a null pointer. The line is written even
  // when there is no analytics manager to take the event.
  BriskSDKLog::Log(EventProperty::AddToString("BriskSDK : TrackEvent : eventName = " + eventName,
                                              eventProperties ? &*eventProperties : nullptr));
  if (auto* analytics = AnalyticsManager()) analytics->TrackEvent(eventName, eventProperties);
}

void BriskSDK::ShowBanner() {
  BriskSDKLog::Log("BriskSDK : ShowBanner");
  if (auto* ads = Ads("ShowBanner")) ads->ShowBanner();
}

void BriskSDK::HideBanner() {
  BriskSDKLog::Log("BriskSDK : HideBanner");
  if (auto* ads = Ads("HideBanner")) ads->HideBanner();
}

void BriskSDK::NotifyInterstitialOpportunity() {
  BriskSDKLog::Log("BriskSDK : NotifyInterstitialOpportunity");
  if (auto* ads = Ads("NotifyInterstitialOpportunity")) ads->NotifyInterstitialOpportunity();
}

void BriskSDK::NotifyRewardedOpportunity(const std::function<void(bool)>& onRewardedCanBeCalled) {
  BriskSDKLog::Log("BriskSDK : NotifyRewardedOpportunity");
  // Without a manager the callback still gets its answer, false, so a game waiting for it is not
  // left hanging. An empty callback is skipped, as calling it would throw.
  if (auto* ads = Ads("NotifyRewardedOpportunity")) {
    ads->NotifyRewardedOpportunity(onRewardedCanBeCalled);
  } else if (onRewardedCanBeCalled) {
    onRewardedCanBeCalled(false);
  }
}

void BriskSDK::ShowRewarded(const std::function<void(bool)>& onRewardedEnd) {
  BriskSDKLog::Log("BriskSDK : ShowRewarded");
  if (auto* ads = Ads("ShowRewarded")) {
    ads->ShowRewarded(onRewardedEnd);
  } else if (onRewardedEnd) {
    onRewardedEnd(false);
  }
}

void BriskSDK::ShowMediationTestSuite() {
  BriskSDKLog::Log("BriskSDK : ShowMediationTestSuite");
  // The setting is tested before the manager is looked up, so a switched-off test suite gives the
  // error alone and no warning about ads.
  if (!Settings().UseMediationTestSuite()) {
    BriskSDKLog::LogError(
        "Can't use meditation test suite when BriskSDK.Settings.useMediationTestSuite == false!");
    return;
  }
  if (auto* ads = Ads("ShowMediationTestSuite")) ads->ShowMediationTestSuite();
}

// Leaves the saved games count and best score alone, as well as the listeners of the SDK's events.
// The next Settings() call reads the asset again, so settings given through SetSettings are lost
// and must be given once more.
void BriskSDK::ResetForNextRun() {
  gameStarted = false;
  lastGameStartTime = 0;
  HeldSettings().reset();
  BriskInternal::FirebaseUtility::Reset();
  BriskInternal::VelaThread::ClearAll();
}

}  // namespace Brisk
