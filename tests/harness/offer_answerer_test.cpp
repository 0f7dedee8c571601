#include "harness/offer_answerer.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/character.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "game_flow/continue_manager.h"
#include "game_flow/game.h"
#include "harness/headless_session.h"
#include "scenes/race_scene.h"
#include "service_adapters/ads_call_manager.h"
#include "service_adapters/ads_caller.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace harness_test {
namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::ContinueManager;
using harness::ContinueAnswer;
using harness::SkipAnswer;

// The ad network's side: always a fill, each video watched the moment it starts.
class WatchedVideoCaller : public Stepdash::AdsCaller {
 public:
  // Reports a video as ready as soon as one is asked for, so an offer that depends on an ad is not
  // held up.
  void NotifyRewardedOpportunity() override { NotifyRewardedCanBeCalled(true); }
  // Reports the reward as earned within the call itself, so no frames pass on a video.
  void ShowRewardedAd() override { NotifyRewardAdEnd(true); }
};

class OfferAnswererTest : public testing_support::EngineTest {
 protected:
  // How often each event fired in one race; counts rather than flags, so an answer given twice
  // would fail the test.
  struct Outcome {
    int continues = 0;
    int confirmations = 0;
    int skips = 0;
  };

  // A headless race with fingers, the bot's answers, and a fall at once.
  static Outcome Play(ContinueAnswer continueAnswer, SkipAnswer skipAnswer, bool fall) {
    harness::SessionOptions options;
    options.store = harness::StoreUse::InMemory;
    options.levelOverride = 4;
    options.reseed = 2;
    options.fingers = true;
    harness::HeadlessSession session(options);
    Outcome outcome;
    // The handlers write to outcome by reference, so outcome is declared before them and outlives
    // them, and the list must live until the frames have run.
    std::vector<engine::Subscription> counts;
    counts.emplace_back(ContinueManager::onContinue, [&] { ++outcome.continues; });
    counts.emplace_back(ContinueManager::onGameOverConfirmed, [&] { ++outcome.confirmations; });
    counts.emplace_back(Game::onSkipLevel, [&] { ++outcome.skips; });
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1);
    auto* caller = engine::GameObject::Create("Caller")->AddComponent<WatchedVideoCaller>();
    Stepdash::AdsCallManager::Instance()->Select(caller);
    harness::OfferAnswerer::Install(continueAnswer, skipAnswer);
    Game::Instance()->GameStart();
    // Falling right after the start brings up the continue offer early, which leaves the frames
    // below for the whole countdown.
    if (fall) Stepdash::PlayerManager::Instance()->MainPlayer()->character->Kill();
    Frames(350);  // 7 s: past the 5 s countdown
    return outcome;
  }
};

TEST_F(OfferAnswererTest, TheBotAnswersTheOffersThroughTheirButtons) {
  struct Case {
    const char* name;
    ContinueAnswer continueAnswer;
    SkipAnswer skipAnswer;
    bool fall;
    int continues, confirmations, skips;
  };
  // Decline and Ignore both end in one confirmation, by different routes: a press, or the
  // countdown running out. The last two rows have no fall, so their Accept has no continue offer
  // to act on and only the skip answer matters.
  const std::vector<Case> cases = {
      {"accept", ContinueAnswer::Accept, SkipAnswer::Never, true, 1, 0, 0},
      {"decline", ContinueAnswer::Decline, SkipAnswer::Never, true, 0, 1, 0},
      {"ignore", ContinueAnswer::Ignore, SkipAnswer::Never, true, 0, 1, 0},
      {"skip", ContinueAnswer::Accept, SkipAnswer::Always, false, 0, 0, 1},
      {"no skip", ContinueAnswer::Accept, SkipAnswer::Never, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, as the checks below are the same for all rows.
    SCOPED_TRACE(c.name);
    const Outcome outcome = Play(c.continueAnswer, c.skipAnswer, c.fall);
    EXPECT_EQ(outcome.continues, c.continues);
    EXPECT_EQ(outcome.confirmations, c.confirmations);
    EXPECT_EQ(outcome.skips, c.skips);
  }
}

}  // namespace
}  // namespace harness_test
