#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/storage/key_value_store.h"
#include "publisher_sdk/brisk_ads_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/iron_source_manager.h"
#include "publisher_sdk/sdk_fixture.h"
#include "service_clients/mediation.h"

namespace {

using Brisk::BriskSDK;
using BriskInternal::BriskAdsManager;
using BriskInternal::BriskSDKSettings;
using BriskInternal::IronSourceManager;
using engine::LogLevel;
using service_clients::Mediation;
using Names = std::vector<std::string>;

/// The SDK with its ads over the mediation stand-in. Frames are a
/// sixteenth of a second, so the scripted clock adds up exactly and game
/// time (the delayed calls) keeps pace with it.
class AdsTest : public sdk_testing::SdkTest {
 protected:
  static constexpr float kFrame = 0.0625f;

  void Start(const BriskSDKSettings& settings = BriskSDKSettings()) {
    BriskSDK::SetSettings(settings);
    StartSdk(/*withAds=*/true);
    Step(1, kFrame);
    ads = BriskAdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->adsManager);
    startedAt = clock.Now();
  }

  /// Frames until `seconds` after the ads started.
  void At(double seconds) {
    while (clock.Now() - startedAt < seconds - 1e-9) Step(1, kFrame);
  }

  size_t Shows() const { return Calls("mediation", "showInterstitial").size(); }

  /// The analytics events with one of `prefixes`, in order.
  Names Funnel(std::initializer_list<const char*> prefixes) const {
    Names out;
    for (const std::string& name : EventNames("analytics")) {
      for (const char* prefix : prefixes) {
        if (name.rfind(prefix, 0) == 0) {
          out.push_back(name);
          break;
        }
      }
    }
    return out;
  }

  BriskAdsManager* ads = nullptr;
  double startedAt = 0;
};

TEST_F(AdsTest, AnInterstitialWaitsTheDelayFromTheStartAndFromTheLastOnesEnd) {
  Start();
  At(29);
  engine::ScopedLogCapture log;
  BriskSDK::NotifyInterstitialOpportunity();
  EXPECT_EQ(log.Count(LogLevel::Info,
                      "Interstitial can only be displayed every 30s. Time since "
                      "last interstitial : 29s."),
            1);
  EXPECT_EQ(Shows(), 0u);
  At(30);
  BriskSDK::NotifyInterstitialOpportunity();
  EXPECT_EQ(Shows(), 1u);
  EXPECT_TRUE(Mediation::FullScreenAdShowing());
  // The scripted ad lasts 5 s: the next one waits 30 s from its end.
  At(35.5);
  EXPECT_FALSE(Mediation::FullScreenAdShowing());
  At(64);
  BriskSDK::NotifyInterstitialOpportunity();
  EXPECT_EQ(Shows(), 1u);
  At(66);
  BriskSDK::NotifyInterstitialOpportunity();
  EXPECT_EQ(Shows(), 2u);
  At(67);
  EXPECT_EQ(Funnel({"interstitial_start", "interstitial_end"}),
            (Names{"interstitial_start", "interstitial_end", "interstitial_start"}));
}

TEST_F(AdsTest, NothingLoadedOnWifiIsReportedAndLeavesThePacingAsItWas) {
  Script({{"mediation", {{"interstitial", {{"fill", false}}}}}});
  Start();
  At(31);
  BriskSDK::NotifyInterstitialOpportunity();
  EXPECT_EQ(Funnel({"interstitial_opportunity", "inter_opportunity", "interstitial_trigger",
                    "inter_trigger"}),
            (Names{"interstitial_opportunity", "inter_opportunity_notAvailable",
                   "inter_opportunity_notAvailable_wifi", "interstitial_trigger",
                   "inter_trigger_notAvailable", "inter_trigger_notAvailable_wifi"}));
  EXPECT_EQ(EventNames("attribution"), (Names{"interstitial_trigger"}));
  // No fill is counted as such, and the pacing was not reset: the next
  // opportunity triggers again at once.
  EXPECT_GE(Funnel({"interstitial_fetch_failure_noFill"}).size(), 1u);
  BriskSDK::NotifyInterstitialOpportunity();
  EXPECT_EQ(Funnel({"interstitial_trigger"}).size(), 2u);
}

TEST_F(AdsTest, TheLaunchAskShowsALateLoadAndGivesUpAfterItsTimeOut) {
  struct Case {
    double loadSeconds;
    Names expected;
  };
  const Case cases[] = {
      {4,
       {"inter_launch_opportunity", "inter_launch_opportunity_taken", "inter_launch_ask",
        "inter_launch_ask_notAvailable", "inter_launch"}},
      {14,
       {"inter_launch_opportunity", "inter_launch_opportunity_taken", "inter_launch_ask",
        "inter_launch_ask_notAvailable", "inter_launch_timeout"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loadSeconds);
    TearDown();
    SetUp();
    Script({{"mediation", {{"interstitial", {{"loadSeconds", c.loadSeconds}}}}}});
    BriskSDKSettings settings;
    settings.adsAdvancedSettings.interstitialAtLaunch = true;
    Start(settings);
    At(20);
    EXPECT_EQ(Funnel({"inter_launch"}), c.expected);
    EXPECT_EQ(Shows(), c.expected.back() == "inter_launch" ? 1u : 0u);
  }
}

// An interstitial that was ready at the opportunity and cannot be shown
// (gone by the show, or a failed show) shows nothing, counts as shown for
// the pacing, and another is asked for a second later.
TEST_F(AdsTest, AnInterstitialThatCannotBeShownIsAskedForAgain) {
  for (const char* fault : {"expireAfterAnswer", "showFailure"}) {
    SCOPED_TRACE(fault);
    TearDown();
    SetUp();
    Script({{"mediation", {{"interstitial", {{fault, true}}}}}});
    Start();
    At(31);
    const size_t loads = Calls("mediation", "loadInterstitial").size();
    BriskSDK::NotifyInterstitialOpportunity();
    EXPECT_EQ(Shows(), 1u);
    At(33);
    EXPECT_FALSE(Mediation::FullScreenAdShowing());
    EXPECT_TRUE(Funnel({"interstitial_start"}).empty());
    EXPECT_EQ(Calls("mediation", "loadInterstitial").size(), loads + 1);
    engine::ScopedLogCapture log;
    BriskSDK::NotifyInterstitialOpportunity();
    EXPECT_EQ(log.Count(LogLevel::Info, "Interstitial can only be displayed every 30s"), 1);
  }
}

// A cohort that switches the launch interstitial on a little late still
// gets it, at once, within the grace period (3 s + 2 s), and not after.
TEST_F(AdsTest, ALaunchInterstitialSwitchedOnLateIsAskedAtOnceOnlyWithinTheGrace) {
  struct Case {
    double at;
    Names expected;
  };
  for (const Case& c : {Case{4,
                             {"inter_launch_opportunity", "inter_launch_opportunity_taken",
                              "inter_launch_ask", "inter_launch_ask_available", "inter_launch"}},
                        Case{6, {}}}) {
    SCOPED_TRACE(c.at);
    TearDown();
    SetUp();
    Start();
    At(c.at);
    BriskInternal::AdsAdvancedSettings late = BriskSDK::Settings().GetAdsAdvancedSettings();
    late.interstitialAtLaunch = true;
    BriskSDK::Settings().SetAdsAdvancedSettings(late);
    Step(4, kFrame);
    EXPECT_EQ(Funnel({"inter_launch"}), c.expected);
  }
}

TEST_F(AdsTest, TwoQuickReturnsFromTheBackgroundAskForOneResumeInterstitial) {
  BriskSDKSettings settings;
  settings.adsAdvancedSettings.interstitialOnResume = true;
  Start(settings);
  At(31);
  for (int i = 0; i < 2; ++i) {
    engine::Engine::SetApplicationPaused(true);
    engine::Engine::SetApplicationPaused(false);
    Step(4, kFrame);
  }
  At(34);
  EXPECT_EQ(Funnel({"inter_resume"}),
            (Names{"inter_resume_opportunity", "inter_resume_opportunity_taken",
                   "inter_resume_opportunity", "inter_resume_opportunity_taken", "inter_resume_ask",
                   "inter_resume_ask_available", "inter_resume"}));
  EXPECT_EQ(Shows(), 1u);
}

TEST_F(AdsTest, InterstitialLoadsAreReportedInWholeSeconds) {
  Script({{"mediation", {{"interstitial", {{"loadSeconds", 3.7}}}}}});
  Start();
  At(5);
  const auto loads = Calls("analytics", "logEvent");
  bool found = false;
  for (const auto& line : loads) {
    if (line["name"] != "interstitial_fetch_success") continue;
    found = true;
    EXPECT_EQ(line["properties"]["loadDurationInSeconds"], "3");
    EXPECT_EQ(line["properties"]["guid"], "notSet");
    EXPECT_EQ(line["properties"]["network"], "cantGetNetwork");
  }
  EXPECT_TRUE(found);
}

TEST_F(AdsTest, TwoQuickFailuresLeaveOneReRequest) {
  // The first load never answers, so only the failures below count.
  Script({{"mediation", {{"interstitial", {{"loadSeconds", 1000}}}}}});
  Start();
  auto* adapter = dynamic_cast<IronSourceManager*>(ads->adsManager.Get());
  ASSERT_NE(adapter, nullptr);
  const size_t before = Calls("mediation", "loadInterstitial").size();
  adapter->Receiver()->Handlers().interstitialLoadFailed("code 509 : No ad to show");
  Step(3, kFrame);
  adapter->Receiver()->Handlers().interstitialShowFailed("code 520 : Internal error");
  At(3);
  EXPECT_EQ(Calls("mediation", "loadInterstitial").size(), before + 1);
}

TEST_F(AdsTest, TheRewardedAnswerIsFalseWithNoNetworkAndNothingLoaded) {
  Script({{"reachability", "none"}, {"mediation", {{"rewarded", {{"fill", false}}}}}});
  Start();
  At(2);
  std::vector<bool> answers;
  BriskSDK::NotifyRewardedOpportunity([&answers](bool v) { answers.push_back(v); });
  // Answered before the call returns.
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_EQ(Funnel({"reward_opportunity"}),
            (Names{"reward_opportunity", "reward_opportunity_notAvailable",
                   "reward_opportunity_notAvailable_noNet"}));
}

// The network's two signals, video closed and reward granted, come in any
// order: the game hears exactly one end.
TEST_F(AdsTest, EachRewardOrderEndsTheVideoExactlyOnce) {
  struct Case {
    const char* reward;
    bool success;
    /// Seconds after the close when the end is heard.
    double heardAfterClose;
  };
  for (const Case& c :
       {Case{"beforeClose", true, 0}, Case{"afterClose", true, 2}, Case{"none", false, 5}}) {
    SCOPED_TRACE(c.reward);
    TearDown();
    SetUp();
    Script({{"mediation",
             {{"rewarded", {{"seconds", 10}, {"reward", c.reward}, {"rewardDelaySeconds", 2}}}}}});
    Start();
    At(1);
    std::vector<bool> offers;
    BriskSDK::NotifyRewardedOpportunity([&offers](bool v) { offers.push_back(v); });
    ASSERT_EQ(offers, (std::vector<bool>{true}));
    std::vector<bool> ends;
    std::vector<double> heardAt;
    BriskSDK::ShowRewarded([&](bool v) {
      ends.push_back(v);
      heardAt.push_back(clock.Now() - startedAt);
    });
    At(3);
    // The offer is withdrawn while the video plays.
    EXPECT_EQ(offers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ends.empty());
    // The video ends at 11 s and closes itself 1.5 s later.
    At(22);
    ASSERT_EQ(ends, (std::vector<bool>{c.success}));
    EXPECT_NEAR(heardAt[0], 12.5 + c.heardAfterClose, 0.6);
    EXPECT_EQ(Funnel({"rewarded_end"}),
              (Names{"rewarded_end", c.success ? "rewarded_end_success" : "rewarded_end_cancel"}));
  }
}

// Nothing to show, an ad gone between the availability answer and the show,
// a show that fails: the requester always hears false, on the next frame.
TEST_F(AdsTest, ARewardedShowThatCannotHappenIsAnsweredFalseOnTheNextFrame) {
  struct Case {
    const char* name;
    nlohmann::json rewarded;
  };
  for (const Case& c :
       {Case{"nothing loaded", {{"fill", false}}}, Case{"expired", {{"expireAfterAnswer", true}}},
        Case{"show failure", {{"showFailure", true}}}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Script({{"mediation", {{"rewarded", c.rewarded}}}});
    Start();
    At(1);
    std::vector<bool> ends;
    BriskSDK::ShowRewarded([&ends](bool v) { ends.push_back(v); });
    EXPECT_TRUE(ends.empty());
    At(2);
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    EXPECT_FALSE(Mediation::FullScreenAdShowing());
    // Forgotten: a later end of another video does not call it again.
    ads->NotifyRewardedEnd(true, "notSet");
    EXPECT_EQ(ends.size(), 1u);
  }
}

TEST_F(AdsTest, AResumeOrAConsentChangeBeforeTheStartFindsNothingToShow) {
  // Privacy management on: the start waits for the player's answer.
  BriskSDKSettings settings;
  settings.disablePrivacyManagement = false;
  settings.adsAdvancedSettings.interstitialOnResume = true;
  settings.adsAdvancedSettings.resumeInterstitialMinDelay = 0;
  BriskSDK::SetSettings(settings);
  StartSdk(/*withAds=*/true);
  Step(2, kFrame);
  ASSERT_FALSE(BriskAdsManager::Instance()->adsManager);
  engine::ScopedLogCapture log;
  engine::Engine::SetApplicationPaused(true);
  engine::Engine::SetApplicationPaused(false);
  Step(40, kFrame);
  BriskAdsManager::Instance()->UpdatePrivacySettings();
  EXPECT_EQ(log.Count(LogLevel::Info, "BriskAdsManager : AskInterstitialAtResume"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "BriskAdsManager : UpdatePrivacySettings : No ads "
                      "manager set up"),
            1);
  EXPECT_TRUE(Calls("mediation", "showInterstitial").empty());
}

TEST_F(AdsTest, TheBannerShowsWhenCreatedUnlessTheGameHidItFirst) {
  Start();
  Step(2, kFrame);
  EXPECT_TRUE(Mediation::BannerShowing());
  BriskSDK::HideBanner();
  EXPECT_FALSE(Mediation::BannerShowing());

  TearDown();
  SetUp();
  BriskSDK::SetSettings(BriskSDKSettings());
  StartSdk(/*withAds=*/true);
  // Hidden before the ads start: the created banner stays hidden.
  BriskSDK::HideBanner();
  Step(4, kFrame);
  EXPECT_EQ(Funnel({"banner_created", "banner_start"}), (Names{"banner_created", "banner_start"}));
  EXPECT_FALSE(Mediation::BannerShowing());
  BriskSDK::ShowBanner();
  EXPECT_TRUE(Mediation::BannerShowing());
}

// The network answers on its own thread; everything the SDK does with the
// answers happens on the main thread (the thread-sanitizer build of these
// tests watches for races).
TEST_F(AdsTest, AnswersDeliveredOnAWorkerThreadReachTheGameOnTheMainThread) {
  Script({{"deliverOn", "worker"},
          {"mediation",
           {{"interstitial", {{"loadSeconds", 0.5}, {"seconds", 2}}},
            {"rewarded", {{"loadSeconds", 0.5}, {"seconds", 2}, {"reward", "afterClose"}}}}}});
  Start();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<bool> offers;
  for (int i = 0; i < 40 && offers != std::vector<bool>{true}; ++i) {
    offers.clear();
    Step(1, kFrame);
    BriskSDK::NotifyRewardedOpportunity([&offers](bool v) { offers.push_back(v); });
  }
  ASSERT_EQ(offers, (std::vector<bool>{true}));
  std::vector<bool> ends;
  bool onMain = true;
  BriskSDK::ShowRewarded([&](bool v) {
    ends.push_back(v);
    onMain = onMain && std::this_thread::get_id() == mainThread;
  });
  At(40);
  BriskSDK::NotifyInterstitialOpportunity();
  At(45);
  EXPECT_EQ(ends, (std::vector<bool>{true}));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(Shows(), 1u);
  EXPECT_EQ(Funnel({"interstitial_start", "interstitial_end"}),
            (Names{"interstitial_start", "interstitial_end"}));
}

TEST_F(AdsTest, TheConsentReachesTheNetworkBeforeItStartsAndAgainWhenItChanges) {
  BriskSDKSettings settings;
  settings.forceAdsOptIn = false;
  Start(settings);
  Names calls;
  for (const auto& line : LogLines()) {
    if (line["service"] == "mediation" && line["kind"] == "call") calls.push_back(line["call"]);
  }
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(Names(calls.begin(), calls.begin() + 2), (Names{"setConsent", "init"}));
  // Accepted silently at the first start.
  EXPECT_EQ(Calls("mediation", "setConsent")[0]["value"], true);
  engine::KeyValueStore::SetInt(BriskInternal::BriskPrivacyManager::adsEnabled_saveKey, 0);
  ads->UpdatePrivacySettings();
  const auto consents = Calls("mediation", "setConsent");
  ASSERT_EQ(consents.size(), 2u);
  EXPECT_EQ(consents[1]["value"], false);
}

TEST_F(AdsTest, TheAppKeyNeverReachesTheLogs) {
  BriskSDKSettings settings;
  settings.ironSource.android.appID = "a1b2c3d4";
  engine::ScopedLogCapture log;
  Start(settings);
  EXPECT_EQ(log.Count(LogLevel::Info, "a1b2c3d4"), 0);
  const auto init = Calls("mediation", "init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0]["appKey"], "set");
  std::ifstream in(LogPath());
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("a1b2c3d4"), std::string::npos);
}

}  // namespace
