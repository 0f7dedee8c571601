/*
 * Exercises the static calls a game makes on the SDK, and the loading of its settings. The facade
 * tests start the SDK, step frames, make calls and then compare what reached the key-value store,
 * the captured log, the services' record and the scene. The settings tests never start the SDK;
 * they build settings from JSON, from a file or by hand, and check the values and the warnings.
 * Settings, assets directory and store are reached through static functions, so a test that
 * changes one affects whatever runs after it in the same test until it is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_sdk_settings.h"
#include "publisher_sdk/sdk_fixture.h"

namespace {

using Brisk::BriskSDK;
using BriskInternal::BriskSDKSettings;
using engine::KeyValueStore;
using engine::LogLevel;
using sdk_testing::SdkTest;

class FacadeTest : public SdkTest {};

TEST_F(FacadeTest, GamesAreCountedAndTheBestScoreKeptOnlyForStartedGames) {
  StartSdk();
  Step(2);
  // Declared before the subscription, whose lambda holds a reference to it: locals are destroyed
  // in reverse order, so the vector outlives the subscription.
  std::vector<int> ends;
  engine::Subscription watch(BriskSDK::onGameEnd,
                             [&](int score, bool, int) { ends.push_back(score); });

  // An end without a start changes nothing, and sends nothing.
  const size_t events = EventNames("analytics").size();
  // The score of 50 is also absent from the list compared at the end of the test, so the game-end
  // callback must stay silent here too, not just the store and the services.
  BriskSDK::NotifyGameEnd(50, true, 1);
  EXPECT_EQ(BriskSDK::GamesCount(), 0);
  EXPECT_FALSE(KeyValueStore::HasKey(BriskSDK::bestScoreSaveKey));
  EXPECT_EQ(EventNames("analytics").size(), events);

  // One row is one finished game: how many times it is started before its single end, then the
  // stored count and best score expected afterwards.
  struct Game {
    int starts;
    int score;
    int countAfter;
    int bestAfter;
  };
  // The count follows ends, not starts: the second row starts twice and the count goes from 1 to
  // 2. The best score never falls: after 9, a game of 3 leaves it at 9.
  const Game games[] = {{1, 0, 1, 0}, {2, 1, 2, 1}, {1, 1, 3, 1}, {1, 9, 4, 9}, {1, 3, 5, 9}};
  for (const Game& g : games) {
    for (int i = 0; i < g.starts; ++i) {
      BriskSDK::NotifyGameStart(4);
      Step(10);
    }
    BriskSDK::NotifyGameEnd(g.score, true, 4);
    // Read from the store under its own key rather than through GamesCount(), so the count is
    // known to be saved after each game.
    EXPECT_EQ(KeyValueStore::GetInt(BriskSDK::gamesCountSaveKey), g.countAfter);
    EXPECT_EQ(BriskSDK::BestScore(), g.bestAfter);
  }
  EXPECT_EQ(ends, (std::vector<int>{0, 1, 1, 9, 3}));
  // Two starts and one end: timed from the second start.
  auto gameEnds = Calls("appEvents", "logAppEvent");
  std::vector<double> durations;
  // The record holds every app event, game starts included, so the ends are picked out by name.
  // Five remain, which again shows that the end without a start was not sent.
  for (auto& line : gameEnds) {
    if (line["name"] == "game_end")
      durations.push_back(line["properties"]["gameDurationInSeconds"].get<double>());
  }
  ASSERT_EQ(durations.size(), 5u);
  // Index 1 is the game with two starts. Ten frames follow each start and ten default frames last
  // 0.2 s, so timing from the first start would give 0.4.
  EXPECT_NEAR(durations[1], 0.2, 1e-6);
}

TEST_F(FacadeTest, TheFacadeLogsEveryCallAsWritten) {
  engine::ScopedLogCapture log;
  StartSdk();
  Step(2);
  BriskSDK::NotifyGameStart(3);
  // Binary fractions, so the duration is exactly what it says.
  Step(8, 0.0625f);
  // Eight frames of 0.0625 s make exactly 0.5, which is the text the expected log lines carry.
  BriskSDK::NotifyGameEnd(7, false, 3);
  BriskSDK::TrackEvent("shop_open",
                       std::vector<Brisk::EventProperty>{{"item", "hat"}, {"price", 2.5f}});
  // Starts as true so that the false checked below can only come from the callback having run.
  bool rewarded = true;
  BriskSDK::NotifyRewardedOpportunity([&](bool can) { rewarded = can; });
  BriskSDK::ShowMediationTestSuite();
  // Each text must appear exactly once. A game end and a tracked event are logged twice, by the
  // facade and by the analytics manager, but under different prefixes. The manager's event line
  // puts its own version, reachability and variant properties ahead of the game's item and price.
  for (const char* line : {
           "BriskSDK : NotifyGameStart : level = 3",
           "BriskSDK : NotifyGameEnd : score = 7 | success = False | level = 3 | "
           "gameDurationInSeconds 0.5 | "
           "gamesCount = 1",
           "BriskAnalyticsManager : TrackGameCompleted : score = 7 | success = False | level = 3 | "
           "gameDurationInSeconds 0.5 | gamesCount = 1",
           "BriskSDK : TrackEvent : eventName = shop_open [EventProperty] {item,hat} "
           "[EventProperty] {price,2.5}",
           "BriskAnalyticsManager : TrackEvent : eventName = shop_open [EventProperty] "
           "{briskSDK_version,"
           "v0.1.8_IronSource} [EventProperty] {internetReachability,ReachableViaLocalAreaNetwork} "
           "[EventProperty] "
           "{ABTestVariantID,0} [EventProperty] {item,hat} [EventProperty] {price,2.5} | "
           "sendToTenjin = False",
           "BriskSDK : NotifyRewardedOpportunity",
       }) {
    EXPECT_EQ(log.Count(LogLevel::Info, line), 1) << "missing: " << line;
  }
  EXPECT_EQ(
      log.Count(
          LogLevel::Error,
          "Can't use meditation test suite when BriskSDK.Settings.useMediationTestSuite == false!"),
      1);
  EXPECT_FALSE(rewarded);

  // The information lines follow the settings' switch; warnings do not.
  BriskSDKSettings quiet;
  // The switch must silence the information lines while the error from the test suite call still
  // gets through.
  quiet.showBriskSDKDebugLogInBuild = false;
  BriskSDK::SetSettings(quiet);
  // Empties the capture so that the counts below cover just the two calls that follow.
  log.sink().Clear();
  BriskSDK::NotifyGameStart(3);
  BriskSDK::ShowMediationTestSuite();
  EXPECT_EQ(log.Count(LogLevel::Info, "BriskSDK"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "meditation test suite"), 1);
}

TEST_F(FacadeTest, ASecondRootRemovesItselfAndTheFirstStays) {
  StartSdk(/*withAds=*/true);
  Step();
  auto* first = BriskInternal::BriskSDKManager::instance();
  // A second start in the same scene creates another root; the instance pointer must still be the
  // first one after the next frame.
  StartSdk(/*withAds=*/true);
  Step();
  EXPECT_EQ(BriskInternal::BriskSDKManager::instance(), first);
  int roots = 0;
  for (const auto& object : engine::Scene::Active().objects()) {
    // Destroyed objects are skipped, since the scene's list may still hold the root that removed
    // itself.
    if (!object->isDestroyed() && object->GetComponent<BriskInternal::BriskSDKManager>()) ++roots;
  }
  EXPECT_EQ(roots, 1);
  // The managers, in order, under the root.
  std::vector<std::string> children;
  for (int i = 0; i < first->transform()->childCount(); ++i) {
    children.push_back(first->transform()->GetChild(i)->gameObject()->name());
  }
  // The comparison is exact in names and order, so adding, renaming or moving a manager under the
  // root means changing this list.
  EXPECT_EQ(children, (std::vector<std::string>{"BriskPrivacyManager", "BriskAnalyticsManager",
                                                "BriskAdsManager", "BriskABTestManager",
                                                "BriskRatingManager"}));
}

TEST_F(FacadeTest, AManagementListenerAddedAfterTheChoiceHearsItAtOnce) {
  // This listener is added before the SDK exists and must hear nothing until the first frame makes
  // the choice. With the default settings the choice is false: privacy is not managed.
  std::vector<bool> early;
  const auto earlyToken =
      BriskSDK::AddSelectToManagePrivacyListener([&](bool manage) { early.push_back(manage); });
  EXPECT_TRUE(early.empty());
  StartSdk();
  Step();
  EXPECT_EQ(early, (std::vector<bool>{false}));
  std::vector<bool> late;
  const auto lateToken =
      BriskSDK::AddSelectToManagePrivacyListener([&](bool manage) { late.push_back(manage); });
  // No frame is stepped after the listener was added, so the stored choice has to be delivered
  // inside the call that adds it.
  EXPECT_EQ(late, (std::vector<bool>{false}));
  // Both lambdas hold references to vectors of this test, so they are removed before those vectors
  // go out of scope.
  BriskSDK::RemoveSelectToManagePrivacyListener(earlyToken);
  BriskSDK::RemoveSelectToManagePrivacyListener(lateToken);
  // The silent first start stored every consent and the welcome.
  for (const std::string& key : {BriskInternal::BriskPrivacyManager::analyticsEnabled_saveKey,
                                 BriskInternal::BriskPrivacyManager::adsEnabled_saveKey,
                                 BriskInternal::BriskPrivacyManager::ageEnabled_saveKey,
                                 BriskInternal::BriskPrivacyManager::hasBeenWelcomed_saveKey}) {
    // The fallback of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(KeyValueStore::GetInt(key, -1), 1) << key;
  }
  EXPECT_EQ(KeyValueStore::GetInt(BriskInternal::BriskPrivacyManager::managePrivacy_saveKey, -1),
            0);
}

class SettingsTest : public SdkTest {};

TEST_F(SettingsTest, TheShippedAssetLoadsWithoutAWarning) {
  engine::ScopedLogCapture log;
  std::string error;
  auto settings = BriskSDKSettings::LoadFile(BriskSDKSettings::AssetPath(), &error);
  // Fatal, because the settings are dereferenced below.
  ASSERT_TRUE(settings) << error;
  // The empty text matches any message, so this counts all warnings.
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  EXPECT_FALSE(settings->defaultCohort.floats.empty());
}

TEST_F(SettingsTest, AMissingOrDamagedAssetGivesTheDefaultsWithAWarning) {
  struct Case {
    const char* text;  // null: no file
    const char* warning;
  };
  // The three ways to have no usable asset: no file, JSON cut off in the middle of a value, and
  // valid JSON that is not an object.
  const Case cases[] = {
      {nullptr, "BriskSDKSettings.json: cannot be read; the defaults are used"},
      {"{ \"forceAdsOptIn\": tru", "is not valid JSON; the defaults are used"},
      {"[1, 2]", "the asset is not an object"},
  };
  // The assets directory is shared by the whole process, so it is put back after the loop. The
  // checks inside the loop are non-fatal, which lets a failing case still reach that line.
  const std::string assets = engine::Paths::AssetsDirectory();
  engine::Paths::SetAssetsDirectory(dir);
  for (const Case& c : cases) {
    // Clears what the case before wrote; removing a file that does not exist is not an error.
    std::filesystem::remove(dir + "/BriskSDKSettings.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the settings are read.
    if (c.text) std::ofstream(dir + "/BriskSDKSettings.json") << c.text;
    // Forgets the settings already loaded, so that the call to Settings() below reads the asset
    // again and gives this case's warning.
    Brisk::BriskSDK::ResetForNextRun();
    engine::ScopedLogCapture log;
    const BriskSDKSettings& settings = BriskSDK::Settings();
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << (c.text ? c.text : "no file");
    EXPECT_TRUE(settings.forceAdsOptIn);
    EXPECT_EQ(settings.nameOfTestPlacementToUse, "IronSource");
    EXPECT_EQ(settings.remoteConfigFetchTimeOut, 5.0f);
  }
  engine::Paths::SetAssetsDirectory(assets);
}

// The test placement: the main keys without test placements, else the one
// named, else the first; once chosen it stays chosen.
TEST_F(SettingsTest, TheTestPlacementIsTheNamedOneOrTheFirstAndThenStays) {
  const auto placement = [](const char* name, const char* key) {
    BriskInternal::IronSourceTestPlacement p;
    p.placementName = name;
    p.placementSettings.android.appID = key;
    return p;
  };
  struct Case {
    std::vector<BriskInternal::IronSourceTestPlacement> placements;
    const char* nameToUse;
    const char* chosen;
  };
  // No placements gives the main keys whatever the name; "b" is found and gives B; "c" matches
  // nothing and falls back to the first, A.
  const Case cases[] = {
      {{}, "b", "main"},
      {{placement("a", "A"), placement("b", "B")}, "b", "B"},
      {{placement("a", "A"), placement("b", "B")}, "c", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameToUse);
    BriskSDKSettings settings;
    settings.ironSource.android.appID = "main";
    settings.ironSourceTestPlacements = c.placements;
    settings.nameOfTestPlacementToUse = c.nameToUse;
    EXPECT_EQ(settings.SelectedIronSourceTestPlacement().android.appID, c.chosen);
    // A fresh choice from this emptied list would give "main". Getting B or A again shows that the
    // settings object kept its first choice.
    settings.nameOfTestPlacementToUse = "a";
    settings.ironSourceTestPlacements.clear();
    EXPECT_EQ(settings.SelectedIronSourceTestPlacement().android.appID, c.chosen);
  }
}

TEST_F(SettingsTest, AnUnknownKeyOfAnyLengthIsNamedCutShort) {
  const std::string huge(100000, 'k');
  // The same oversized key is tried at the top level and inside a nested object, as both must
  // shorten the name they report.
  for (const nlohmann::json& document :
       {nlohmann::json{{huge, true}}, nlohmann::json{{"adsAdvancedSettings", {{huge, 1}}}}}) {
    engine::ScopedLogCapture log;
    BriskSDKSettings::FromJson(document);
    const auto lines = log.sink().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("unknown key"), std::string::npos)
        << lines[0].message.substr(0, 200);
    EXPECT_NE(lines[0].message.find("kkk..."), std::string::npos)
        << lines[0].message.substr(0, 200);
    // Bounds the whole message: a key of 100000 characters may not swell the log line.
    EXPECT_LT(lines[0].message.size(), 200u) << lines[0].message.substr(0, 200);
  }
}

TEST_F(SettingsTest, AFieldOfTheWrongTypeKeepsItsDefaultAndTheRestLoads) {
  engine::ScopedLogCapture log;
  // Wrong types are mixed with good values at the top level and in nested objects, so a bad field
  // must not stop its neighbours from loading.
  const auto settings = BriskSDKSettings::FromJson(nlohmann::json::parse(R"({
    "forceAnalyticsOptIn": false,
    "eventsBufferCapacity": "many",
    "adsAdvancedSettings": { "delayBetweenInterstitial": 12, "interstitialAtLaunch": 1 },
    "defaultCohort": { "variantID": 4, "colors": [ { "name": "sky", "value": "#102030FF" } ] },
    "mystery": true
  })"));
  EXPECT_FALSE(settings.forceAnalyticsOptIn);
  EXPECT_EQ(settings.eventsBufferCapacity, 500);
  // A whole number is accepted for a float field, whereas the 1 given for a boolean just below is
  // refused and keeps the default.
  EXPECT_EQ(settings.adsAdvancedSettings.delayBetweenInterstitial, 12.0f);
  EXPECT_FALSE(settings.adsAdvancedSettings.interstitialAtLaunch);
  EXPECT_EQ(settings.defaultCohort.variantID, 4);
  ASSERT_EQ(settings.defaultCohort.colors.size(), 1u);
  // Converting the colour back to text checks all four channels in one comparison.
  EXPECT_EQ(Brisk::ColorToHtmlRGBA(settings.defaultCohort.colors[0].value), "#102030FF");
  EXPECT_EQ(log.Count(LogLevel::Warning, "eventsBufferCapacity is not a 32-bit integer"), 1);
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "adsAdvancedSettings.interstitialAtLaunch is not a boolean"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "unknown key mystery"), 1);
}

}  // namespace
