#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/sdk_fixture.h"
#include "publisher_sdk/tenjin_manager.h"

namespace {

using Brisk::BriskSDK;
using BriskInternal::BriskAnalyticsManager;
using BriskInternal::BriskPrivacyManager;
using engine::LogLevel;
using sdk_testing::SdkTest;
using Names = std::vector<std::string>;

class AnalyticsTest : public SdkTest {};

// A whole default first run: the privacy answer waits in the buffer, then
// the game's start and end reach both services in order, each event led by
// the three standard properties.
TEST_F(AnalyticsTest, ADefaultFirstRunDeliversItsEventsInOrderWithTheStandardPropertiesFirst) {
  StartSdk();
  Step();
  BriskSDK::NotifyGameStart(7);
  Step(50);
  BriskSDK::NotifyGameEnd(120, true, 7);
  Step();

  // The completed level is a good game: the rating prompt is tried (too
  // soon after the launch to come).
  const Names gameEvents = {
      "privacy_settings", "game_start",       "game_start_level_7",       "game_end",
      "game_end_success", "game_end_level_7", "game_end_success_level_7", "rating_opportunity",
      "rating_tryShow"};
  Names appEvents = gameEvents;
  appEvents.insert(appEvents.begin() + 3, "fb_mobile_level_achieved");
  EXPECT_EQ(EventNames("appEvents"), appEvents);
  EXPECT_EQ(EventNames("analytics"), gameEvents);

  for (const std::string service : {"appEvents", "analytics"}) {
    for (auto& line : Calls(service, service == "appEvents" ? "logAppEvent" : "logEvent")) {
      if (line["name"] == "fb_mobile_level_achieved") continue;
      std::vector<std::string> keys;
      for (auto& [key, value] : line["properties"].items()) keys.push_back(key);
      ASSERT_GE(keys.size(), 3u) << line.dump();
      EXPECT_EQ(Names(keys.begin(), keys.begin() + 3),
                (Names{"briskSDK_version", "internetReachability", "ABTestVariantID"}))
          << line.dump();
      EXPECT_EQ(line["properties"]["briskSDK_version"], "v0.1.8_IronSource");
      EXPECT_EQ(line["properties"]["internetReachability"], "ReachableViaLocalAreaNetwork");
    }
  }

  // App events keep the types; analytics gets text, floats in their shortest form.
  auto appEnd = Calls("appEvents", "logAppEvent")[4];
  ASSERT_EQ(appEnd["name"], "game_end");
  EXPECT_EQ(appEnd["properties"]["score"], 120);
  EXPECT_EQ(appEnd["properties"]["success"], true);
  EXPECT_EQ(appEnd["properties"]["level"], 7);
  EXPECT_DOUBLE_EQ(appEnd["properties"]["gameDurationInSeconds"].get<double>(), 1.0);
  auto analyticsEnd = Calls("analytics", "logEvent")[3];
  EXPECT_EQ(analyticsEnd["properties"]["success"], "True");
  EXPECT_EQ(analyticsEnd["properties"]["level"], "7");
  EXPECT_EQ(analyticsEnd["properties"]["gameDurationInSeconds"], "1");
  auto level = Calls("appEvents", "logAppEvent")[3];
  EXPECT_EQ(level["properties"], (nlohmann::ordered_json{{"fb_level", 7}}));
  // "level" is text on the start, an integer on the end.
  EXPECT_EQ(Calls("appEvents", "logAppEvent")[1]["properties"]["level"], "7");
  // Attribution hears of none of them.
  EXPECT_TRUE(EventNames("attribution").empty());
  // Analytics and the remote configuration share one dependency check.
  int checks = 0;
  for (auto& line : Calls("core", "checkAndFixDependencies")) checks += line["kind"] == "call";
  EXPECT_EQ(checks, 1);
}

TEST_F(AnalyticsTest, GameEndSendsTheLevelEventsOnlyForALevel) {
  struct Case {
    int level;
    bool success;
    Names events;
  };
  // Every end gives the rating prompt its opportunity; it is tried after a
  // good game only: a beaten best score without levels (the first game's 3
  // beats 0, the second's does not), a completed level with them.
  const Case cases[] = {
      {-1, true, {"game_end", "game_end_success", "rating_opportunity", "rating_tryShow"}},
      {-1, false, {"game_end", "game_end_fail", "rating_opportunity"}},
      {7,
       false,
       {"game_end", "game_end_fail", "game_end_level_7", "game_end_fail_level_7",
        "rating_opportunity"}},
      {0,
       true,
       {"game_end", "game_end_success", "game_end_level_0", "game_end_success_level_0",
        "rating_opportunity", "rating_tryShow"}},
  };
  StartSdk();
  Step(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const size_t before = EventNames("analytics").size();
    BriskSDK::NotifyGameStart(c.level);
    const size_t afterStart = EventNames("analytics").size();
    EXPECT_EQ(afterStart - before, c.level >= 0 ? 2u : 1u);
    BriskSDK::NotifyGameEnd(3, c.success, c.level);
    Names names = EventNames("analytics");
    EXPECT_EQ(Names(names.begin() + static_cast<long>(afterStart), names.end()), c.events);
  }
  // The level event of the app-events service follows the same rule.
  int achieved = 0;
  for (auto& name : EventNames("appEvents")) achieved += name == "fb_mobile_level_achieved";
  EXPECT_EQ(achieved, 2);
}

TEST_F(AnalyticsTest, AttributionHearsOfTheSecondAndTenthGamesOnly) {
  StartSdk();
  Step(2);
  std::vector<int> creditedAt;
  for (int game = 1; game <= 11; ++game) {
    const size_t before = EventNames("attribution").size();
    BriskSDK::NotifyGameStart(1);
    BriskSDK::NotifyGameEnd(0, true, 1);
    if (EventNames("attribution").size() > before) creditedAt.push_back(game);
  }
  EXPECT_EQ(creditedAt, (std::vector<int>{2, 10}));
  EXPECT_EQ(EventNames("attribution"), (Names{"2_games_completed", "10_games_completed"}));
  // Valued with the variant, and nothing else transmitted.
  EXPECT_EQ(Calls("attribution", "sendEvent")[1]["value"], "0");
  EXPECT_EQ(BriskSDK::GamesCount(), 11);
}

// The dependency check fails: the analytics service gets nothing, but it
// counts as ready, so the app-events service is not held back.
TEST_F(AnalyticsTest, AFailedDependencyCheckStillLetsAppEventsThrough) {
  Script({{"dependencies", {{"check", "fail"}, {"seconds", 0.5}}}});
  engine::ScopedLogCapture log;
  StartSdk();
  Step();
  BriskSDK::NotifyGameStart(3);
  Step(40);
  EXPECT_EQ(EventNames("appEvents"),
            (Names{"privacy_settings", "game_start", "game_start_level_3"}));
  EXPECT_TRUE(EventNames("analytics").empty());
  EXPECT_EQ(
      log.Count(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"),
      1);
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "game_start failed because firebase isn't intialised yet."), 1);
  // The cohort still comes, from the defaults.
  EXPECT_TRUE(BriskInternal::BriskABTestManager::IsCohortSet());
}

// The app-events service fails to start: the manager must not stay unready
// with a buffer that grows for ever.
TEST_F(AnalyticsTest, AFailedAppEventsStartDropsOnlyItsOwnEventsWithOneWarning) {
  Script({{"appEvents", {{"init", "fail"}, {"seconds", 0.2}}}});
  engine::ScopedLogCapture log;
  StartSdk();
  Step(20);
  for (int i = 0; i < 3; ++i) BriskSDK::TrackEvent("tap");
  EXPECT_EQ(EventNames("analytics"), (Names{"privacy_settings", "tap", "tap", "tap"}));
  EXPECT_TRUE(EventNames("appEvents").empty());
  EXPECT_TRUE(BriskAnalyticsManager::Instance()->storedEvents.empty());
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "its events are dropped"), 1);
}

TEST_F(AnalyticsTest, AnEventTrackedWithoutConsentNeverAppears) {
  BriskInternal::BriskSDKSettings settings;
  settings.forceAnalyticsOptIn = false;
  BriskSDK::SetSettings(settings);
  // Welcomed before, with analytics refused.
  engine::KeyValueStore::SetInt(BriskPrivacyManager::hasBeenWelcomed_saveKey, 1);
  engine::KeyValueStore::SetInt(BriskPrivacyManager::ageEnabled_saveKey, 1);
  StartSdk();
  BriskSDK::TrackEvent("secret_before_start");
  Step(5);
  BriskSDK::TrackEvent("secret_after_start");
  BriskSDK::NotifyGameStart(2);
  EXPECT_TRUE(BriskAnalyticsManager::Instance()->storedEvents.empty());
  // Consent given later does not bring them back.
  engine::KeyValueStore::SetInt(BriskPrivacyManager::analyticsEnabled_saveKey, 1);
  BriskSDK::TrackEvent("allowed");
  Step(5);
  EXPECT_EQ(EventNames("appEvents"), (Names{"allowed"}));
  EXPECT_EQ(EventNames("analytics"), (Names{"allowed"}));
}

// Attribution hears only what is sent to it while the services are ready; a
// buffered event loses the flag, and consent is asked again at the replay.
TEST_F(AnalyticsTest, ABufferedEventReachesTheServicesButNeverAttribution) {
  Script({{"dependencies", {{"seconds", 0.5}}}});
  StartSdk();
  Step();
  auto* analytics = BriskAnalyticsManager::Instance();
  analytics->TrackEvent("early", true);
  Step(40);
  analytics->TrackEvent("late", true);
  EXPECT_EQ(EventNames("analytics"), (Names{"privacy_settings", "early", "late"}));
  EXPECT_EQ(EventNames("attribution"), (Names{"late"}));

  // Consent withdrawn while an event waits: it is dropped at the replay.
  TearDown();
  SetUp();
  BriskInternal::BriskSDKSettings settings;
  settings.forceAnalyticsOptIn = false;
  BriskSDK::SetSettings(settings);
  Script({{"dependencies", {{"seconds", 0.5}}}});
  StartSdk();
  Step();
  BriskSDK::TrackEvent("waiting");
  engine::KeyValueStore::SetInt(BriskPrivacyManager::analyticsEnabled_saveKey, 0);
  Step(40);
  EXPECT_TRUE(EventNames("analytics").empty());
  EXPECT_TRUE(BriskAnalyticsManager::Instance()->storedEvents.empty());
}

TEST_F(AnalyticsTest, TheAttributionKeyNeverReachesALog) {
  const std::string key = "QWERTYUIOPASDFGHJKLZXCVBNM012345";
  const std::string buildKey = BriskInternal::TenjinManager::apiKey;
  BriskInternal::TenjinManager::apiKey = key;
  engine::ScopedLogCapture log;
  StartSdk();
  Step(3);
  for (int i = 0; i < 2; ++i) {
    BriskSDK::NotifyGameStart(1);
    BriskSDK::NotifyGameEnd(0, true, 1);
  }
  BriskInternal::TenjinManager::apiKey = buildKey;
  ASSERT_EQ(EventNames("attribution"), (Names{"2_games_completed"}));
  EXPECT_EQ(Calls("attribution", "getInstance")[0]["keyGiven"], true);
  std::ifstream in(LogPath());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find(key), std::string::npos);
  for (const auto& line : log.sink().Lines())
    EXPECT_EQ(line.message.find(key), std::string::npos) << line.message;
}

}  // namespace
