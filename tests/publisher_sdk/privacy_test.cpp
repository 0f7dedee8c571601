/*
 * Follows the player's consent from the first start to later runs, through the buttons and toggles
 * of the real pop-up. A test chooses settings, starts the SDK, presses what the player would
 * press, and then compares the stored consents, whether ads and analytics have started, and the
 * events the services received. The key-value store and the services' record carry over a
 * relaunch, which is how one test can look at two runs. Tests that loop over cases tear the
 * fixture down and set it up again where a case needs an empty store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "publisher_sdk/brisk_ads_manager.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/privacy_settings_pop_up.h"
#include "publisher_sdk/sdk_fixture.h"

namespace {

using Brisk::BriskSDK;
using BriskInternal::BriskAdsManager;
using BriskInternal::BriskAnalyticsManager;
using BriskInternal::BriskPrivacyManager;
using BriskInternal::BriskSDKSettings;
using engine::KeyValueStore;
using sdk_testing::SdkTest;
using Json = nlohmann::ordered_json;

// These are paths below the pop-up's own object, looked up by child names, so renaming or moving
// an element of the pop-up breaks them.
constexpr const char* kWelcome = "WelcomeScreen";
constexpr const char* kDataSettings = "DataSettingsScreen";
constexpr const char* kAnalyticsToggle = "DataSettingsScreen/Card/AnalyticsRow/AnalyticsToggle";
constexpr const char* kAdsToggle = "DataSettingsScreen/Card/AdsRow/AdsToggle";
constexpr const char* kAgeToggle = "DataSettingsScreen/Card/AgeRow/AgeToggle";

// The SDK with its shipped privacy pop-up; the player's answers go through
// the pop-up's real buttons and toggles.
class PrivacyTest : public SdkTest {
 protected:
  // With the ads manager, which the first step starts before analytics.
  static void StartSdk() { SdkTest::StartSdk(/*withAds=*/true); }

  // Keeps a copy in the fixture because Relaunch() has to hand the same settings to the next run.
  void UseSettings(const BriskSDKSettings& s) {
    settings = s;
    BriskSDK::SetSettings(settings);
  }
  // Settings under which the player is asked. The argument sets both force flags, to show whether
  // a forced opt-in changes anything while the question is open.
  BriskSDKSettings ManagedSettings(bool forced = true) const {
    BriskSDKSettings s;
    s.disablePrivacyManagement = false;
    s.forceAnalyticsOptIn = forced;
    s.forceAdsOptIn = forced;
    return s;
  }

  // The game is closed and opened again on the same store.
  void Relaunch() {
    // The order matters: the old objects go first, then the engine gets the test's clock again,
    // and the SDK's static state is reset before the settings are given, since a reset forgets
    // them.
    testing_support::ResetEngine();
    engine::Time::SetClock(&clock);
    BriskSDK::ResetForNextRun();
    BriskSDK::SetSettings(settings);
    StartSdk();
    Step();
  }

  static engine::GameObject* PopUp() {
    return BriskPrivacyManager::Instance()->popUp->gameObject();
  }
  static engine::GameObject* Element(const std::string& path) {
    engine::Transform* found = PopUp()->transform()->Find(path);
    // Not fatal, because gtest allows its ASSERT macros only in functions that return void.
    EXPECT_NE(found, nullptr) << path;
    return found ? found->gameObject() : nullptr;
  }
  static bool Shown(const std::string& path) { return Element(path)->activeInHierarchy(); }
  static bool PopUpOpen() { return PopUp()->activeInHierarchy(); }
  void Press(const std::string& path) {
    auto* button = Element(path)->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << path;
    // A hidden button cannot be pressed by a player, so a test that reaches for one stops here
    // rather than passing through an impossible path.
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << path << " is not shown";
    button->Press();
    // One frame is stepped so that the effects of the press are in place when the caller checks
    // them.
    Step();
  }
  static engine::ui::Toggle* Switch(const std::string& path) {
    return Element(path)->GetComponent<engine::ui::Toggle>();
  }

  static std::vector<int> StoredConsents() {
    // Always in the order analytics, ads, age. A consent that was never written reads as -1, which
    // differs from a stored refusal, 0.
    return {KeyValueStore::GetInt(BriskPrivacyManager::analyticsEnabled_saveKey, -1),
            KeyValueStore::GetInt(BriskPrivacyManager::adsEnabled_saveKey, -1),
            KeyValueStore::GetInt(BriskPrivacyManager::ageEnabled_saveKey, -1)};
  }
  // Ads, then analytics: either both have started or neither has.
  static bool ServicesStarted() {
    const bool ads = static_cast<bool>(BriskAdsManager::Instance()->adsManager);
    const bool analytics = !BriskAnalyticsManager::Instance()->analyticsManagers.empty();
    // Checked on each call, so a test fails whenever one service runs without the other, even if
    // it expects neither.
    EXPECT_EQ(ads, analytics);
    return ads && analytics;
  }
  // The "privacy_settings" events analytics received, properties only.
  std::vector<Json> PrivacyEvents() const {
    std::vector<Json> events;
    // Reads the whole record, earlier runs included, so after a relaunch the count is the total
    // over both runs.
    for (auto& line : Calls("appEvents", "logAppEvent")) {
      if (line["name"] == "privacy_settings") events.push_back(line["properties"]);
    }
    return events;
  }

  BriskSDKSettings settings;
};

TEST_F(PrivacyTest, ADefaultFirstStartAcceptsSilentlyAndStartsTheServicesOnTheFirstFrame) {
  StartSdk();
  Step();
  EXPECT_FALSE(PopUpOpen());
  EXPECT_EQ(StoredConsents(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(KeyValueStore::GetInt(BriskPrivacyManager::hasBeenWelcomed_saveKey, -1), 1);
  // Stored as 0, not left out: the choice not to manage privacy is itself remembered.
  EXPECT_EQ(KeyValueStore::GetInt(BriskPrivacyManager::managePrivacy_saveKey, -1), 0);
  EXPECT_TRUE(BriskPrivacyManager::Instance()->IsInitializationOver());
  EXPECT_TRUE(ServicesStarted());
  Step(3);
  const auto events = PrivacyEvents();
  // The silent acceptance is reported once, marked as the first intention.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["firstIntention"], true);
  EXPECT_EQ(events[0]["analyticsEnabled"], true);

  // A later start has nothing to ask and asks nothing.
  Relaunch();
  EXPECT_FALSE(PopUpOpen());
  EXPECT_TRUE(ServicesStarted());
  Step(3);
  // Still one in total: the second start neither asks nor reports the consents again.
  EXPECT_EQ(PrivacyEvents().size(), 1u);
}

// With management on, nothing starts while the welcome screen waits, and an
// answer on either screen ends the first step once.
TEST_F(PrivacyTest, WithManagementTheWelcomeScreenWaitsAndEitherOKEndsTheFirstStep) {
  struct Case {
    const char* name;
    std::vector<const char*> presses;
    std::vector<const char*> switchedOn;  // on the data-settings screen
    std::vector<int> consents;
  };
  // OK on the welcome screen accepts everything. On the data settings screen the switches decide:
  // analytics and age are turned on, ads is left off, which gives 1, 0, 1.
  const Case cases[] = {
      {"welcome OK", {"WelcomeScreen/Card/OKButton"}, {}, {1, 1, 1}},
      {"data settings OK",
       {"WelcomeScreen/Card/ManageDataSettingsButton", "DataSettingsScreen/Card/OKButton"},
       {kAnalyticsToggle, kAgeToggle},
       {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty store, or the answer of the case before would count as already
    // given.
    TearDown();
    SetUp();
    UseSettings(ManagedSettings(false));
    std::vector<bool> choices;
    const auto token =
        BriskSDK::AddSelectToManagePrivacyListener([&](bool m) { choices.push_back(m); });
    StartSdk();
    Step(30);
    EXPECT_TRUE(PopUpOpen());
    EXPECT_TRUE(Shown(kWelcome));
    EXPECT_FALSE(Shown(kDataSettings));
    // While the question waits the consents are already stored, as refusals: 0 and not the -1 of a
    // missing key.
    EXPECT_EQ(StoredConsents(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(ServicesStarted());
    // The choice to manage is announced once, although thirty frames have passed and the player
    // has not answered.
    EXPECT_EQ(choices, (std::vector<bool>{true}));
    BriskSDK::RemoveSelectToManagePrivacyListener(token);

    for (size_t i = 0; i < c.presses.size(); ++i) {
      // The last press is the one that answers, so the switches are checked and moved just before
      // it. In the welcome case their screen is still hidden, yet they must be off there as well.
      if (i + 1 == c.presses.size()) {
        // The switches show the stored consents (all off) until the player moves them.
        for (const char* path : {kAnalyticsToggle, kAdsToggle, kAgeToggle}) {
          EXPECT_FALSE(Switch(path)->isOn()) << path;
        }
        for (const char* path : c.switchedOn) Switch(path)->SetIsOn(true);
      }
      EXPECT_FALSE(ServicesStarted());
      Press(c.presses[i]);
    }
    EXPECT_FALSE(PopUpOpen());
    EXPECT_EQ(StoredConsents(), c.consents);
    EXPECT_EQ(KeyValueStore::GetInt(BriskPrivacyManager::hasBeenWelcomed_saveKey), 1);
    // Press() steps one frame, so ads and analytics have to be running by the frame after the
    // answer.
    EXPECT_TRUE(ServicesStarted());
    Step(3);
    const auto events = PrivacyEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["firstIntention"], true);
    // The event reports the same ads consent that was stored: true in the first case, false in the
    // second.
    EXPECT_EQ(events[0]["adsEnabled"], c.consents[1] == 1);

    // A late listener hears the stored choice at once.
    std::vector<bool> late;
    const auto lateToken =
        BriskSDK::AddSelectToManagePrivacyListener([&](bool m) { late.push_back(m); });
    EXPECT_EQ(late, (std::vector<bool>{true}));
    BriskSDK::RemoveSelectToManagePrivacyListener(lateToken);
  }
}

// A game closed while the welcome screen waits asks again at the next start.
TEST_F(PrivacyTest, AnUnansweredWelcomeIsAskedAgainAtTheNextStart) {
  UseSettings(ManagedSettings());
  StartSdk();
  Step(5);
  ASSERT_TRUE(Shown(kWelcome));
  Relaunch();
  EXPECT_TRUE(Shown(kWelcome));
  // The opt-in is forced in these settings, and still nothing is stored as accepted or started
  // while the welcome screen waits.
  EXPECT_EQ(StoredConsents(), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(ServicesStarted());
}

// The opt-out on the data-settings screen is honoured whether or not the
// publisher forces the opt-in at first: nothing more is tracked, the
// services are told to stop, and the choice outlives the run.
TEST_F(PrivacyTest, AnOptOutStopsEveryLaterEventAndSurvivesTheNextLaunch) {
  for (const bool forced : {true, false}) {
    SCOPED_TRACE(forced ? "opt-in forced" : "opt-in not forced");
    TearDown();
    SetUp();
    BriskSDKSettings s;
    s.forceAnalyticsOptIn = forced;
    s.forceAdsOptIn = forced;
    UseSettings(s);
    StartSdk();
    Step(3);
    BriskSDK::TrackEvent("before");
    Step();

    BriskSDK::ShowPrivacySettings();
    Step();
    // Once the player counts as welcomed, the settings open straight on the data screen.
    ASSERT_TRUE(Shown(kDataSettings));
    EXPECT_FALSE(Shown(kWelcome));
    // On because the silent first start accepted everything, with the opt-in forced or not.
    ASSERT_TRUE(Switch(kAnalyticsToggle)->isOn());
    Switch(kAnalyticsToggle)->SetIsOn(false);
    Press("DataSettingsScreen/Card/OKButton");
    EXPECT_FALSE(PopUpOpen());
    // Only analytics changes; the ads and age consents keep their accepted values.
    EXPECT_EQ(StoredConsents(), (std::vector<int>{0, 1, 1}));
    EXPECT_FALSE(BriskPrivacyManager::IsAllowedToTrackData());
    const auto collection = Calls("analytics", "setAnalyticsCollectionEnabled");
    ASSERT_FALSE(collection.empty());
    // The last call counts, since the record may also hold an earlier one that turned collection
    // on.
    EXPECT_EQ(collection.back()["value"], false);

    // Counted after the opt-out, so that anything sent up to that press is not mistaken for
    // tracking that went on.
    const size_t appEvents = EventNames("appEvents").size();
    const size_t analyticsEvents = EventNames("analytics").size();
    // Three sources are tried against the opt-out: the game's own event, a whole game from start
    // to end, and an event after a relaunch. Neither service may receive any of them.
    BriskSDK::TrackEvent("after");
    BriskSDK::NotifyGameStart(3);
    Step(5);
    BriskSDK::NotifyGameEnd(10, true, 3);
    Step(3);
    Relaunch();
    BriskSDK::TrackEvent("next launch");
    Step(3);
    EXPECT_EQ(EventNames("appEvents").size(), appEvents);
    EXPECT_EQ(EventNames("analytics").size(), analyticsEvents);

    // The switch remembers the choice the next time it is shown; turning it
    // back on resumes tracking and says so.
    BriskSDK::ShowPrivacySettings();
    Step();
    EXPECT_FALSE(Switch(kAnalyticsToggle)->isOn());
    EXPECT_TRUE(Switch(kAgeToggle)->isOn());
    Switch(kAnalyticsToggle)->SetIsOn(true);
    Press("DataSettingsScreen/Card/OKButton");
    Step(3);
    const auto events = PrivacyEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["analyticsEnabled"], true);
    // The first intention was reported by the silent start, so a later change of mind is marked as
    // not the first.
    EXPECT_EQ(events.back()["firstIntention"], false);
  }
}

TEST_F(PrivacyTest, BackReturnsToTheWelcomeScreenBeforeTheFirstAnswerAndClosesAfterIt) {
  UseSettings(ManagedSettings());
  StartSdk();
  Step();
  Press("WelcomeScreen/Card/ManageDataSettingsButton");
  ASSERT_TRUE(Shown(kDataSettings));
  // Moved but never confirmed: going back must drop it, so the consents checked below are still 0,
  // 0, 0.
  Switch(kAnalyticsToggle)->SetIsOn(true);
  Press("DataSettingsScreen/Card/BackButton");
  EXPECT_TRUE(Shown(kWelcome));
  EXPECT_FALSE(Shown(kDataSettings));
  EXPECT_FALSE(ServicesStarted());
  EXPECT_EQ(StoredConsents(), (std::vector<int>{0, 0, 0}));
  Press("WelcomeScreen/Card/OKButton");

  // Afterwards Back closes the pop-up and keeps what was stored.
  BriskSDK::ShowPrivacySettings();
  Step();
  // The same unconfirmed move after the first answer: this time Back closes the pop-up, and
  // analytics stays at the 1 stored by the welcome screen's OK.
  Switch(kAnalyticsToggle)->SetIsOn(false);
  Press("DataSettingsScreen/Card/BackButton");
  EXPECT_FALSE(PopUpOpen());
  EXPECT_EQ(StoredConsents(), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(BriskPrivacyManager::IsAllowedToTrackData());
}

// Without the age confirmation neither consent counts, once the player has
// answered: the force flags decide only the first start.
TEST_F(PrivacyTest, WhatIsAllowedFollowsTheStoredConsentsOnceThePlayerHasAnswered) {
  // The two results are expected from nothing but the settings and the store: this test never
  // starts the SDK.
  struct Case {
    bool welcomed;
    bool forced;
    std::vector<int> consents;  // analytics, ads, age
    bool track;
    bool personalisedAds;
  };
  // Before the answer, forcing allows both even with 0, 0, 0, while without it the stored values
  // count. After the answer forcing is ignored: 0, 1, 1 allows personalised ads but no tracking.
  // With 1, 1, 0 the missing age confirmation blocks both.
  const Case cases[] = {
      {false, true, {0, 0, 0}, true, true},  {false, false, {0, 0, 0}, false, false},
      {false, false, {1, 1, 1}, true, true}, {true, true, {1, 1, 1}, true, true},
      {true, true, {0, 1, 1}, false, true},  {true, true, {1, 1, 0}, false, false},
      {true, false, {1, 0, 1}, true, false},
  };
  for (const Case& c : cases) {
    BriskSDKSettings s;
    s.forceAnalyticsOptIn = c.forced;
    s.forceAdsOptIn = c.forced;
    BriskSDK::SetSettings(s);
    KeyValueStore::SetInt(BriskPrivacyManager::hasBeenWelcomed_saveKey, c.welcomed ? 1 : 0);
    KeyValueStore::SetInt(BriskPrivacyManager::analyticsEnabled_saveKey, c.consents[0]);
    KeyValueStore::SetInt(BriskPrivacyManager::adsEnabled_saveKey, c.consents[1]);
    KeyValueStore::SetInt(BriskPrivacyManager::ageEnabled_saveKey, c.consents[2]);
    EXPECT_EQ(BriskPrivacyManager::IsAllowedToTrackData(), c.track)
        << c.welcomed << c.forced << c.consents[0] << c.consents[1] << c.consents[2];
    EXPECT_EQ(BriskPrivacyManager::IsAllowedToPersonalizedAds(), c.personalisedAds)
        << c.welcomed << c.forced << c.consents[0] << c.consents[1] << c.consents[2];
  }
}

TEST_F(PrivacyTest, APolicyLinkShowsItsAddressAndOpensItAndHidesWithoutOne) {
  std::vector<std::string> opened;
  // Replaces the opener for the test, so a press records the address instead of opening a browser.
  engine::UrlOpener::SetOpener([&](const std::string& url) { opened.push_back(url); });
  BriskSDKSettings s;
  s.privacyPolicyLink = "https://example.org/privacy";
  UseSettings(s);
  StartSdk();
  Step();
  BriskSDK::ShowPrivacySettings();
  Step();
  const std::string link = "DataSettingsScreen/Card/PrivacyPolicyButton";
  // The address shown is read from the button's child text, so the player sees the same address
  // that the press opens.
  EXPECT_EQ(Element(link + "/Address")->GetComponent<engine::ui::Text>()->text,
            "https://example.org/privacy");
  // The partners' address is the designer's, and this test's pop-up has none.
  EXPECT_FALSE(Shown("DataSettingsScreen/Card/PartnerPrivacyPolicyButton"));
  Press(link);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
  // Following the link is not an answer, so the pop-up must stay open behind it.
  EXPECT_TRUE(PopUpOpen());
}

TEST_F(PrivacyTest, ShowingTheSettingsWithoutAPrivacyManagerWarnsAndDoesNothing) {
  engine::ScopedLogCapture log;
  // The SDK is not started in this test, so there is no privacy manager to show anything; the call
  // has to return after its one warning.
  BriskSDK::ShowPrivacySettings();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "BriskSDK : ShowPrivacySettings : no privacy"), 1);
}

}  // namespace
