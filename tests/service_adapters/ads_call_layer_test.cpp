/*
 * Tests how the ads layer decides when to request an interstitial, and how it carries a rewarded
 * video from offer to result. In the first fixture the test calls AdsManager as the game would,
 * then plays the ad service by calling the Notify methods on the caller; the requests counter
 * shows what the manager let through. The second fixture puts the SDK's own caller in that place,
 * so pause and reward arrive over simulated frames. Time is counted in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "presentation/uni_time.h"
#include "publisher_sdk/sdk_fixture.h"
#include "service_adapters/ads_call_manager.h"
#include "service_adapters/ads_caller.h"
#include "service_adapters/ads_caller_selector.h"
#include "service_adapters/ads_manager.h"
#include "service_adapters/brisk_sdk_ads_caller.h"
#include "service_adapters/interstitial_placement.h"
#include "service_clients/mediation.h"

namespace {

using engine::GameObject;
using Stepdash::AdsCaller;
using Stepdash::AdsCallManager;
using Stepdash::AdsManager;
using Stepdash::RewardedListener;

/// The game's ads layer over the plain caller (which answers "available"
/// and shows nothing); the test plays the ad service's side on the caller.
class AdsCallLayerTest : public sdk_testing::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    BuildLayer();
  }

  // Also called in the middle of a test to stand for a new run of the same installation: the
  // objects and the counter start afresh while the key-value store keeps its contents. Assigning
  // requested replaces the subscription of the earlier build.
  void BuildLayer() {
    GameObject* object = GameObject::Create("Ads");
    object->AddComponent<AdsCallManager>();
    ads = object->AddComponent<AdsManager>();
    GameObject* callerObject = GameObject::Create("Caller", object->transform());
    caller = callerObject->AddComponent<AdsCaller>();
    callerObject->AddComponent<Stepdash::AdsCallerSelector_Always>();
    requests = 0;
    requested = engine::Subscription(AdsManager::onShowInterstitial, [this] { ++requests; });
  }

  /// Seconds of frames on the scripted clock.
  void Wait(double seconds) { Step(static_cast<int>(seconds / 0.02 + 0.5)); }

  AdsManager* ads = nullptr;
  AdsCaller* caller = nullptr;
  int requests = 0;
  engine::Subscription requested;
};

TEST_F(AdsCallLayerTest, TheFirstInterstitialOfAnInstallationWaitsLongerThanTheNext) {
  ASSERT_EQ(AdsCallManager::Instance()->Caller(), caller);
  Wait(45);
  ads->NotifyInterstitialPlacementOpportunity();
  EXPECT_EQ(requests, 0);
  // The key reads 1, also when it was never written, until the first interstitial has been
  // requested; an opportunity that comes too early leaves it alone.
  EXPECT_EQ(engine::KeyValueStore::GetInt(AdsManager::firstInterstitial_keySave, 1), 1);
  Wait(16);
  // 61 s have now passed, so the first wait ends somewhere between 45 s and here.
  ads->NotifyInterstitialPlacementOpportunity();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(engine::KeyValueStore::GetInt(AdsManager::firstInterstitial_keySave, 1), 0);

  // The next run of the same installation: 30 s from the start.
  engine::Destroy(ads->gameObject());
  Step();
  BuildLayer();
  Wait(29);
  ads->NotifyInterstitialPlacementOpportunity();
  EXPECT_EQ(requests, 0);
  // 1.1 s is 55 frames, which brings the run to 30.1 s, just past the limit that 29 s did not
  // reach.
  Wait(1.1);
  ads->NotifyInterstitialPlacementOpportunity();
  EXPECT_EQ(requests, 1);
}

TEST_F(AdsCallLayerTest, WithAFrequencyOfThreeOnlyEveryThirdOpportunityRequests) {
  // Marks the first interstitial as already spent, so the long first wait plays no part; the 100 s
  // here and the 31 s between calls keep the shorter one out of the result too.
  engine::KeyValueStore::SetInt(AdsManager::firstInterstitial_keySave, 0);
  ads->interstitialFrequency = 3;
  Wait(100);
  std::vector<int> after;
  for (int i = 0; i < 6; ++i) {
    ads->NotifyInterstitialPlacementOpportunity();
    after.push_back(requests);
    Wait(31);
  }
  // Opportunities 3 and 6 raise the counter; the two before each of them are only counted.
  EXPECT_EQ(after, (std::vector<int>{0, 0, 1, 1, 1, 2}));
}

TEST_F(AdsCallLayerTest, NoCallerMeansNoInterstitialAndTheCountStillGrows) {
  AdsCallManager::Instance()->Select(nullptr);
  Wait(100);
  engine::ScopedLogCapture log;
  ads->NotifyInterstitialPlacementOpportunity();
  ads->NotifyInterstitialPlacementOpportunity();
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(ads->interstitialOpportunityCount, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "AdsManager : Interstitial Not Available"), 2);
}

TEST_F(AdsCallLayerTest, RewardedAnswersReachEveryListenerOnceUntilItsOwnerGoes) {
  GameObject* first = GameObject::Create("ContinueOffer");
  GameObject* second = GameObject::Create("SkipButton");
  std::vector<std::string> heard;
  // Each call builds a new callback for the owner it is given, so the second registration of first
  // can be recognised as a duplicate only by its owner.
  auto listener = [&heard](GameObject* owner) {
    return RewardedListener(owner, [&heard, owner](bool v) {
      heard.push_back(owner->name() + (v ? ":true" : ":false"));
    });
  };
  ads->NotifyRewardedOpportunity(listener(first));
  ads->NotifyRewardedOpportunity(listener(first));
  ads->NotifyRewardedOpportunity(listener(second));
  caller->NotifyRewardedCanBeCalled(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"ContinueOffer:true", "SkipButton:true"}));

  heard.clear();
  engine::Destroy(second);
  // The destroyed owner's callback must be dropped without a frame in between, because calling it
  // would read the name of an object that is gone.
  caller->NotifyRewardedCanBeCalled(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"ContinueOffer:false"}));

  heard.clear();
  ads->RemoveRewardedListener(first);
  caller->NotifyRewardedCanBeCalled(true);
  EXPECT_TRUE(heard.empty());
}

TEST_F(AdsCallLayerTest, ARewardedEndIsHeardOnceAndResetsTheOpportunityCount) {
  std::vector<bool> ends;
  std::vector<bool> announced;
  engine::Subscription announce(AdsManager::onRewardedAdEnd,
                                [&announced](bool v) { announced.push_back(v); });
  ads->NotifyInterstitialPlacementOpportunity();
  ads->NotifyInterstitialPlacementOpportunity();
  ASSERT_EQ(ads->interstitialOpportunityCount, 2);

  // An end with no video requested is not the game's business.
  caller->NotifyRewardAdEnd(true);
  EXPECT_TRUE(announced.empty());

  ads->ShowRewardedAd(RewardedListener([&ends](bool v) { ends.push_back(v); }));
  EXPECT_TRUE(ads->rewardedVideoInProgress);
  caller->NotifyFullScreenAd(true);
  caller->NotifyFullScreenAd(false);
  caller->NotifyRewardAdEnd(true);
  // The first end cleared the request, so this repeat finds none in progress and is ignored like
  // the end sent before any request.
  caller->NotifyRewardAdEnd(true);
  EXPECT_EQ(ends, (std::vector<bool>{true}));
  EXPECT_EQ(announced, (std::vector<bool>{true}));
  EXPECT_FALSE(ads->rewardedVideoInProgress);
  EXPECT_EQ(ads->interstitialOpportunityCount, 0);
}

// Nothing loaded, no caller, a show that failed without a word: the play
// must not wait for ever on the continue offer.
TEST_F(AdsCallLayerTest, ARewardedVideoThatNeverComesOnScreenCountsAsNotWatched) {
  struct Case {
    const char* name;
    bool withCaller;
  };
  for (const Case& c : {Case{"caller", true}, Case{"no caller", false}}) {
    SCOPED_TRACE(c.name);
    AdsCallManager::Instance()->Select(c.withCaller ? caller : nullptr);
    std::vector<bool> ends;
    ads->ShowRewardedAd(RewardedListener([&ends](bool v) { ends.push_back(v); }));
    // 4.9 s is 245 frames and 0.2 s another 10, so the limit must fall between 4.9 s and 5.1 s. No
    // full-screen notice arrives in that time, with or without a caller.
    Wait(4.9);
    EXPECT_TRUE(ends.empty());
    Wait(0.2);
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    EXPECT_FALSE(ads->rewardedVideoInProgress);
  }
}

TEST_F(AdsCallLayerTest, AFullScreenAdPausesTheGameUnderItsOwnNameWhileItShows) {
  std::vector<bool> ends;
  ads->ShowRewardedAd(RewardedListener([&ends](bool v) { ends.push_back(v); }));
  Wait(1);
  caller->NotifyFullScreenAd(true);
  EXPECT_TRUE(Stepdash::UniTime::Paused());
  EXPECT_TRUE(Stepdash::UniTime::IsTheCurrentPauseName(AdsManager::kAdsPauseName));
  // A video on screen is not timed out, however long it plays.
  Wait(30);
  // 31 s after the request, far beyond the five seconds or so granted to a video that has not
  // appeared.
  EXPECT_TRUE(ends.empty());
  caller->NotifyFullScreenAd(false);
  EXPECT_FALSE(Stepdash::UniTime::Paused());
  caller->NotifyRewardAdEnd(false);
  EXPECT_EQ(ends, (std::vector<bool>{false}));

  // The manager going while an ad is up takes its pause with it.
  caller->NotifyFullScreenAd(true);
  ASSERT_TRUE(Stepdash::UniTime::Paused());
  // The pause is held in UniTime and not in this object; left behind, it would hold the game with
  // nobody to release it.
  engine::Destroy(ads->gameObject());
  EXPECT_FALSE(Stepdash::UniTime::Paused());
}

TEST_F(AdsCallLayerTest, TheLoadPlacementLeavesOutTheRunsFirstLoad) {
  engine::KeyValueStore::SetInt(AdsManager::firstInterstitial_keySave, 0);
  ads->debug_testInterstitial = true;
  GameObject* gameObject = GameObject::Create("Game");
  auto* game = gameObject->AddComponent<GameFramework::Game>();
  game->immediateStart = false;
  game->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  GameObject::Create("Placement")->AddComponent<Stepdash::InterstitialPlacementOnLoadGame>();
  // The placement exists before this call, so the zero below means that the first load is left
  // out, not that it came too soon to be heard.
  game->CallFirstLoadGame();
  EXPECT_EQ(requests, 0);
  game->Restart();
  EXPECT_EQ(requests, 1);
}

TEST_F(AdsCallLayerTest, AConfirmedGameOverOffersAnInterstitialAndNotTheGameOverItself) {
  ads->debug_testInterstitial = true;
  GameObject::Create("Placement")
      ->AddComponent<Stepdash::InterstitialPlacementOnGameOverConfirmed>();
  // No time has been waited and the first-interstitial key is untouched, yet the request goes out
  // at once because of debug_testInterstitial.
  GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.Raise();
  EXPECT_EQ(requests, 1);
  engine::Destroy(GameObject::Find("Placement"));
  Step();
  // The event is static and outlives the placement, so a second raise shows that the destroyed one
  // no longer listens.
  GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.Raise();
  EXPECT_EQ(requests, 1);
}

}  // namespace

namespace {

using Stepdash::BriskSDKAdsCaller;

/// The game's ads layer over the SDK's caller, the SDK and the mediation stand-in.
class SdkAdsCallerTest : public sdk_testing::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    StartSdk(/*withAds=*/true);
    GameObject* object = GameObject::Create("Ads");
    object->AddComponent<AdsCallManager>();
    ads = object->AddComponent<AdsManager>();
    GameObject* callerObject = GameObject::Create("BriskSDKAdsCaller", object->transform());
    callerObject->AddComponent<BriskSDKAdsCaller>();
    callerObject->AddComponent<Stepdash::AdsCallerSelector_Always>();
    Step(4);
  }

  AdsManager* ads = nullptr;
};

TEST_F(SdkAdsCallerTest, HidingTheBannerHidesIt) {
  ASSERT_TRUE(service_clients::Mediation::BannerShowing());
  ads->ShowBanner(false);
  EXPECT_FALSE(service_clients::Mediation::BannerShowing());
  ads->ShowBanner(true);
  EXPECT_TRUE(service_clients::Mediation::BannerShowing());
}

// The continue offer's whole path: asked, shown, paused under the ad,
// rewarded, and the clock running again.
TEST_F(SdkAdsCallerTest, AWatchedRewardedVideoPausesThePlayAndPaysOnce) {
  GameObject* offer = GameObject::Create("ContinueOffer");
  std::vector<bool> answers;
  ads->NotifyRewardedOpportunity(
      RewardedListener(offer, [&answers](bool v) { answers.push_back(v); }));
  // No frame has run since the question, so the answer came within the call.
  ASSERT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_TRUE(ads->RewardedAdAvailable());
  std::vector<bool> ends;
  ads->ShowRewardedAd(RewardedListener(offer, [&ends](bool v) { ends.push_back(v); }));
  Step(10);
  EXPECT_TRUE(Stepdash::UniTime::IsTheCurrentPauseName(AdsManager::kAdsPauseName));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // The default video plays 15 s and closes itself 1.5 s after.
  Step(static_cast<int>(17.0 / 0.02));
  // 17 s are 850 frames, past the 16.5 s the video needs. They run although the game is paused,
  // and exactly one reward has come in.
  EXPECT_EQ(ends, (std::vector<bool>{true}));
  EXPECT_FALSE(Stepdash::UniTime::Paused());
  EXPECT_FALSE(ads->rewardedVideoInProgress);
}

}  // namespace
