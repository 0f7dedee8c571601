/*
 * Plays the second chance in the loaded race scene, with a scripted ad caller so that the test
 * decides whether a video exists and when it ends. Fresh resets the engine and listens to the
 * static events; Load brings up the scene, selects the caller and starts the play; FallFrom, Press
 * and EndAd then act out the fall, the answer and the video. Results are read from the counters
 * that the subscriptions fill. The order matters: Load needs the registered scene, and the later
 * helpers need the objects that Load creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_model.h"
#include "characters/character_model_instantiator.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "economy/money_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game_flow/continue_manager.h"
#include "game_flow/countdown_counter.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "presentation/activator.h"
#include "presentation/collision_haptic_feedback.h"
#include "publisher_sdk/brisk_sdk.h"
#include "scenes/race_scene.h"
#include "scripted_rewarded_caller.h"
#include "service_adapters/ads_call_manager.h"
#include "service_adapters/ads_caller.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace game_flow_test {
namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::ContinueManager;
using GameFramework::SimpleGame::LevelManager;
using Stepdash::Player;
using Stepdash::PlayerManager;

// The real race scene, its ads layer over the scripted caller.
class SecondChanceRaceTest : public testing_support::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    Fresh();
  }
  // A clean engine and counts, for each case of a table too.
  void Fresh() {
    // Dropped before the reset, so that nothing raised while the engine is being cleared reaches
    // the counters.
    subscriptions.clear();
    testing_support::ResetEngine();
    LevelManager::ResetOverrides();
    scenes::RegisterRaceScene();
    continues = confirmations = skips = confirmationCoins = 0;
    gameEnds.clear();
    subscriptions.emplace_back(ContinueManager::onContinue, [this] { ++continues; });
    // Subscribed before the scene is loaded, so it runs ahead of the scene's own listeners. It
    // opens the window in which coins count as the confirmation's; the listener added in Load
    // closes it.
    subscriptions.emplace_back(ContinueManager::onGameOverConfirmed, [this] {
      ++confirmations;
      confirming = true;
    });
    // Coins given outside that window, and money for other wallets, are left out of the sum.
    subscriptions.emplace_back(VodUduzi::MoneyManager::onMoneyAdd,
                               [this](const std::string& wallet, int amount) {
                                 if (confirming && wallet == "Coin") confirmationCoins += amount;
                               });
    // One entry for each reported end of a play, so the size tells how often it was reported and
    // the pair tells success and level.
    subscriptions.emplace_back(Brisk::BriskSDK::onGameEnd, [this](int, bool success, int level) {
      gameEnds.emplace_back(success, level);
    });
    subscriptions.emplace_back(Game::onSkipLevel, [this] { ++skips; });
  }
  void TearDown() override {
    // The handlers capture this fixture, so they go before the engine is taken down.
    subscriptions.clear();
    EngineTest::TearDown();
    LevelManager::ResetOverrides();
  }

  // Starts a play of level 4, with or without a video to offer. The overrides have to be set
  // before the scene loads. This 4 is the level expected in gameEnds, and a completion makes the
  // stored level 5.
  void Load(bool fill) {
    LevelManager::levelOverride = 4;
    LevelManager::reseedOverride = 5;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    // After the scene's own listeners: the confirmation's raise is over.
    subscriptions.emplace_back(ContinueManager::onGameOverConfirmed,
                               [this] { confirming = false; });
    Frames(1);
    auto* host = engine::GameObject::Create("ScriptedCaller");
    caller = host->AddComponent<ScriptedRewardedCaller>();
    caller->fill = fill;
    // The scripted caller is selected before GameStart, so the play begins with it in place.
    Stepdash::AdsCallManager::Instance()->Select(caller);
    Game::Instance()->GameStart();
  }

  // Gives the first button of that name, or null, which Press turns into false.
  static engine::ui::Button* ButtonNamed(const std::string& name) {
    std::vector<engine::ui::Button*> buttons;
    engine::FindObjectsOfType(buttons);
    for (engine::ui::Button* b : buttons) {
      if (b->gameObject()->name() == name) return b;
    }
    return nullptr;
  }
  // Pressed as a finger would: only while the button is shown and usable.
  static bool Press(const std::string& name) {
    engine::ui::Button* button = ButtonNamed(name);
    // A button that is missing, hidden or not interactable gives false and is not pressed, so
    // tests use the result to show that a button cannot be used as well as to press it.
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
  }

  // The player's racer falls having last stood on step `index`.
  static Player* FallFrom(int index) {
    // The racer has not walked to this step, so the step is written into its ground sensor by
    // hand. This comes before Kill so that it is in place when the fall is handled; a continue
    // puts the fresh racer there.
    Player* player = PlayerManager::Instance()->MainPlayer();
    player->character->body->groundSensor->lastWalkedStep =
        Stepdash::Stairs::Instance()->stepSpawner->GetStep(index);
    player->character->Kill();
    return player;
  }

  ScriptedRewardedCaller* caller = nullptr;
  std::vector<engine::Subscription> subscriptions;
  int continues = 0;
  int confirmations = 0;
  int skips = 0;
  bool confirming = false;
  /// Coins given while a confirmation was being raised.
  int confirmationCoins = 0;
  std::vector<std::tuple<bool, int>> gameEnds;
};

TEST_F(SecondChanceRaceTest, AWatchedAdPutsAFreshRacerOnItsLastStepAndTheRaceEndsOnce) {
  Load(true);
  // Held in a Ref because the continue removes this racer: the Ref then tests false, where a plain
  // pointer would dangle.
  const engine::Ref<Player> fallen = FallFrom(6);
  Frames(20);
  ASSERT_TRUE(ContinueManager::Instance()->CountdownInProgress());
  ASSERT_TRUE(Press("ContinueButton"));
  EXPECT_EQ(caller->shows, 1);
  Frames(10);  // the video plays
  // The press alone gives nothing; the continue may come only from the watched end of the video.
  EXPECT_EQ(continues, 0);
  caller->EndAd(true);
  Frames(2);

  EXPECT_EQ(continues, 1);
  EXPECT_EQ(confirmations, 0);
  Game* game = Game::Instance();
  EXPECT_EQ(game->State(), GameFramework::EGameState::Play);
  EXPECT_FALSE(fallen) << "the fallen racer gives way to the fresh one";
  Player* fresh = PlayerManager::Instance()->MainPlayer();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->character->IsAlive());
  const Stepdash::Step* step = Stepdash::Stairs::Instance()->stepSpawner->GetStep(6);
  // The fresh racer stands at the front centre of step 6, the step given to FallFrom. The height
  // is not compared.
  EXPECT_NEAR(fresh->transform()->position().x, step->TopFrontCenter().x, 1e-3f);
  EXPECT_NEAR(fresh->transform()->position().z, step->TopFrontCenter().z, 1e-3f);
  Frames(15);
  EXPECT_FALSE(Press("ContinueButton")) << "the countdown screen has gone";

  game->LevelCompleted();
  // This one entry comes from the completion: the fall that was continued must not have reported
  // an end of its own.
  ASSERT_EQ(gameEnds.size(), 1u);
  EXPECT_EQ(gameEnds[0], std::make_tuple(true, 4));
}

TEST_F(SecondChanceRaceTest, EveryRefusalConfirmsOnceWithTheCoinsAndASecondFallConfirmsAtOnce) {
  struct Case {
    const char* name;
    bool fill;
    // From the fall to the refusal.
    void (*refuse)(SecondChanceRaceTest&);
  };
  // Different ways to refuse, all expected to end alike. With no fill there is nothing to press,
  // so frames simply pass. For the countdown, 260 frames of 0.02 s make 5.2 s, just beyond its
  // five seconds.
  const std::vector<Case> cases = {
      {"no fill", false, [](SecondChanceRaceTest&) { Frames(2); }},
      {"no thanks", true, [](SecondChanceRaceTest&) { ASSERT_TRUE(Press("NoThanksButton")); }},
      {"countdown runs out", true, [](SecondChanceRaceTest&) { Frames(260); }},
      {"ad not watched", true,
       [](SecondChanceRaceTest& t) {
         // A failed ASSERT_TRUE leaves only this lambda, so the checks in the loop still run after
         // it.
         ASSERT_TRUE(Press("ContinueButton"));
         t.caller->EndAd(false);
       }},
      {"restart during the countdown", true,
       [](SecondChanceRaceTest&) { Game::Instance()->Restart(); }},
      {"restart during the ad", true,
       [](SecondChanceRaceTest& t) {
         ASSERT_TRUE(Press("ContinueButton"));
         Game::Instance()->Restart();
         t.caller->EndAd(true);  // too late: the offer went with its play
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed in each round because the counts are compared with exact numbers, and a play left
    // over from the last case would add to them.
    Fresh();
    Load(c.fill);
    FallFrom(3);
    Frames(2);
    // The fill is itself the expected value: with a video the countdown is up two frames after the
    // fall, without one it never starts.
    EXPECT_EQ(ContinueManager::Instance()->CountdownInProgress(), c.fill);
    c.refuse(*this);
    Frames(2);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(continues, 0);
    ASSERT_EQ(gameEnds.size(), 1u);
    // Each refusal reports level 4 as lost, and only once, even where a restart or a late video
    // follows the fall.
    EXPECT_EQ(gameEnds[0], std::make_tuple(false, 4));
    EXPECT_EQ(confirmationCoins, 5);
  }

  // One continue used, then the second fall is final at once.
  Fresh();
  Load(true);
  FallFrom(3);
  Frames(2);
  ASSERT_TRUE(Press("ContinueButton"));
  caller->EndAd(true);
  Frames(2);
  ASSERT_EQ(continues, 1);
  FallFrom(5);
  Frames(2);
  // The caller still has a fill, so it is the used continue and not a missing video that prevents
  // a second offer.
  EXPECT_FALSE(ContinueManager::Instance()->CountdownInProgress());
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(gameEnds.size(), 1u);
}

// The countdown ticks once on each of its seconds, 5 down to 1, on the frame
// the shown second changes, and falls silent when it ends.
TEST_F(SecondChanceRaceTest, TheCountdownTicksOnEachNewSecondWhileTheOfferIsUp) {
  Load(true);
  Frames(5);
  FallFrom(3);
  ContinueManager* manager = ContinueManager::Instance();
  std::vector<int> shownAtTicks;
  int ticks = 0;
  int framesAfterTheEnd = 0;
  // Goes on for 50 frames, one second, after the confirmation to catch a tick that comes too late.
  // The limit of 400 frames, 8 s, ends the loop if no confirmation ever comes.
  for (int frame = 0; frame < 400 && framesAfterTheEnd < 50; ++frame) {
    // The difference across one frame gives the sounds started in it. It counts every one-shot and
    // not just the tick, so any other sound in these frames would upset the totals.
    const int64_t before = engine::Audio::mixer().stats().oneShotsStarted;
    Frames(1);
    const int64_t started = engine::Audio::mixer().stats().oneShotsStarted - before;
    ticks += static_cast<int>(started);
    // Read after the frame has run, so the list holds the second on show when the tick sounded.
    if (started > 0)
      shownAtTicks.push_back(GameFramework::SimpleGame::CountdownCounter::SecondsShown(
          manager->CountdownRemainingTime()));
    if (confirmations > 0) ++framesAfterTheEnd;
  }
  EXPECT_EQ(confirmations, 1) << "the countdown ran out";
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(shownAtTicks, (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST_F(SecondChanceRaceTest, TheSkipOfferComesASecondAfterTheLoadOnlyWithAFill) {
  for (const bool fill : {true, false}) {
    SCOPED_TRACE(fill ? "fill" : "no fill");
    Fresh();
    Load(fill);
    // Load has already run one frame, so this makes 46 frames of 0.02 s, still short of the
    // second.
    Frames(45);  // 0.92 s after the load
    EXPECT_FALSE(Press("SkipButton"));
    // Now 66 frames, 1.32 s, so the wait is over and only the fill decides.
    Frames(20);
    if (!fill) {
      EXPECT_FALSE(Press("SkipButton"));
      continue;
    }
    ASSERT_TRUE(Press("SkipButton"));
    Frames(5);
    EXPECT_EQ(skips, 0) << "a skip waits for the watched video";
    caller->EndAd(true);
    // The skip happens inside EndAd, with no frame in between, and completes the level: 4 is
    // reported as won and 5 is stored.
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(Game::Instance()->IsLevelCompleted());
    ASSERT_EQ(gameEnds.size(), 1u);
    EXPECT_EQ(gameEnds[0], std::make_tuple(true, 4));
    EXPECT_EQ(LevelManager::Level(), 5);
  }
}

TEST_F(SecondChanceRaceTest, ASkipVideoThatEndsAfterTheFinishOrUnwatchedSkipsNothing) {
  Load(true);
  // With the frame from Load this is 1.22 s, enough for the skip button to be up.
  Frames(60);
  ASSERT_TRUE(Press("SkipButton"));
  caller->EndAd(false);
  EXPECT_EQ(skips, 0);
  EXPECT_FALSE(Game::Instance()->IsLevelCompleted());

  // An unwatched video does not use up the offer, so the same button can be pressed again.
  ASSERT_TRUE(Press("SkipButton"));
  Game::Instance()->LevelCompleted();  // the racer got there during the video
  caller->EndAd(true);
  EXPECT_EQ(skips, 0);
  // The one entry belongs to the finish; the video that ends after it must not complete the level
  // again.
  EXPECT_EQ(gameEnds.size(), 1u);
}

TEST_F(SecondChanceRaceTest, OnlyThePlayersFigureFeelsTheGroundAndTheBalls) {
  Load(true);
  std::vector<Player*> players;
  engine::FindObjectsOfType(players);
  // Without a rival in the scene, the check on the active flag would never meet a racer that
  // should feel nothing.
  ASSERT_GT(players.size(), 1u);
  for (Player* player : players) {
    const Stepdash::CharacterModel* model =
        player->character->modelInstantiator->characterModelInstance.Get();
    ASSERT_NE(model, nullptr);
    const bool human = player == PlayerManager::Instance()->MainPlayer();
    SCOPED_TRACE(player->gameObject()->name());
    // The hips and the head, each on its own body, listening for the tags.
    ASSERT_EQ(model->collisionHapticFeedbacks.size(), 2u);
    for (const auto& feedback : model->collisionHapticFeedbacks) {
      ASSERT_TRUE(feedback);
      // Rivals carry the same two components with the same settings; the active flag is what sets
      // the player's figure apart.
      EXPECT_EQ(feedback->active, human);
      EXPECT_EQ(feedback->minDurationBetweenTrigger, 0.1f);
      EXPECT_EQ(feedback->tags, (std::vector<std::string>{"Ground", "LevelEndPoolBall"}));
      EXPECT_NE(feedback->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    }
  }
  // The steps carry the tag the figure listens for.
  EXPECT_EQ(Stepdash::Stairs::Instance()->stepSpawner->GetStep(3)->gameObject()->tag(), "Ground");
}

}  // namespace
}  // namespace game_flow_test
