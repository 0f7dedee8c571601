/*
 * Exercises the offer of a second chance after a death, from the game over to either a continue or
 * a confirmed game over. The fixture places a Game, the component that raises the offer on a game
 * over and a ContinueManager variant in one flow. That variant only stores the answer callbacks it
 * is given, so a test decides when, how and how often the offer and the ad are answered. Results
 * are read from the manager's stage and from its static events, which the fixture counts. The
 * plain manager and the rounding of the countdown display are checked at the end.
 */
#include "game_flow/continue_manager.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game_flow/continue_opportunity_on_game_over.h"
#include "game_flow/countdown_counter.h"
#include "game_flow/game.h"
#include "game_flow_fixture.h"

namespace game_flow_test {
namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::ContinueManager;
using GameFramework::SimpleGame::ContinueOpportunity_OnGameOver;
using GameFramework::SimpleGame::CountdownCounter;
using GameFramework::SimpleGame::EContinueStage;

// The manager's own offer logic over a variant whose answers the test gives
// by hand, when it likes, as the ads layer would.
class HandAnsweredContinueManager : public ContinueManager {
 public:
  using ContinueManager::NotifyContinueOpportunity;
  std::function<void(bool)> opportunityAnswer;
  std::function<void(bool)> adAnswer;
  int adsShown = 0;

 protected:
  // The offer stays pending until a test calls the stored function. A copy taken by the test can
  // still be called after the offer has ended, which is how late answers are produced.
  void NotifyContinueOpportunity(std::function<void(bool)> onContinueCanBeCalled) override {
    opportunityAnswer = std::move(onContinueCanBeCalled);
  }
  void OnAskForContinue() override {
    ++adsShown;
    // No ad runs here. A test later passes true to this answer for a watched ad and false for a
    // failed one.
    adAnswer = AnswerToAsk();
  }
};

// The members are public because the lambdas in RefusalCase reach them through a
// ContinueManagerTest reference, which protected access would not allow from a TEST_F body.
class ContinueManagerTest : public GameFlowTest {
 public:
  void SetUp() override {
    GameFlowTest::SetUp();
    game = MakeGame();
    // The tests go on using game and manager after Restart(), so both objects have to survive a
    // restart.
    game->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
    auto* object = engine::GameObject::Create("ContinueManager");
    manager = object->AddComponent<HandAnsweredContinueManager>();
    object->AddComponent<ContinueOpportunity_OnGameOver>();
    // The events are static and the handlers capture this, so the subscriptions are held as
    // members of the fixture and not as locals of SetUp.
    subscriptions.emplace_back(ContinueManager::onContinue, [this] { ++continues; });
    subscriptions.emplace_back(ContinueManager::onGameOverConfirmed, [this] { ++confirmations; });
    subscriptions.emplace_back(ContinueManager::onContinueCountdownToggle,
                               [this](bool on) { toggles.push_back(on); });
    game->CallFirstLoadGame();
    game->GameStart();
  }

  // A death whose offer is answered yes: the countdown is up.
  void DieIntoCountdown() {
    // The game over reaches the manager within this call, so the answer must already be stored on
    // the next line, with no frame in between.
    game->GameOver();
    ASSERT_TRUE(manager->opportunityAnswer);
    manager->opportunityAnswer(true);
    ASSERT_EQ(manager->Stage(), EContinueStage::Countdown);
  }

  Game* game = nullptr;
  HandAnsweredContinueManager* manager = nullptr;
  std::vector<engine::Subscription> subscriptions;
  int continues = 0;
  int confirmations = 0;
  std::vector<bool> toggles;
};

TEST_F(ContinueManagerTest, AcceptedAdContinuesThePlayOnceAndASecondDeathConfirmsAtOnce) {
  DieIntoCountdown();
  Frames(10);  // a moment on the countdown screen
  manager->AskForContinue();
  EXPECT_EQ(manager->adsShown, 1);
  EXPECT_EQ(continues, 0) << "the play goes on only once the ad has been watched";
  manager->adAnswer(true);

  EXPECT_EQ(continues, 1);
  EXPECT_EQ(confirmations, 0);
  EXPECT_EQ(game->State(), GameFramework::EGameState::Play);
  EXPECT_EQ(game->timeSinceGameOver, 0);
  EXPECT_EQ(manager->continueUsedThisPlay, 1);
  // One true for the countdown coming up, then two false by the time the play goes on: a listener
  // has to bear a repeated false.
  EXPECT_EQ(toggles, (std::vector<bool>{true, false, false}));

  // The one continue of the play is spent: the next fall is final at once,
  // with no new question to the ads layer.
  manager->opportunityAnswer = nullptr;
  game->GameOver();
  // The stored answer was cleared before this death, so finding it still empty proves that no new
  // question was asked.
  EXPECT_FALSE(manager->opportunityAnswer);
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(continues, 1);

  // A new load gives the play its continue back.
  game->Restart();
  game->GameStart();
  EXPECT_EQ(confirmations, 1) << "a final game over is confirmed once, not again at the load end";
  DieIntoCountdown();
}

// One way for an offer to end without a continue. Each refusal starts with the opportunity
// question still open and must leave the manager idle with exactly one confirmation.
struct RefusalCase {
  const char* name;
  // Takes the offer from a fresh death to the refusal.
  std::function<void(ContinueManagerTest&)> refuse;
};

TEST_F(ContinueManagerTest, EveryRefusalConfirmsExactlyOnceAndLateAnswersAreIgnored) {
  const std::vector<RefusalCase> cases = {
      {"no fill", [](ContinueManagerTest& t) { t.manager->opportunityAnswer(false); }},
      {"countdown runs out",
       [](ContinueManagerTest& t) {
         t.manager->opportunityAnswer(true);
         Frames(260);  // 5.2 s
       }},
      {"no thanks",
       [](ContinueManagerTest& t) {
         t.manager->opportunityAnswer(true);
         t.manager->DeclineContinue();
       }},
      {"ad failed",
       [](ContinueManagerTest& t) {
         t.manager->opportunityAnswer(true);
         t.manager->AskForContinue();
         t.manager->adAnswer(false);
       }},
      {"restart while waiting for the answer", [](ContinueManagerTest& t) { t.game->Restart(); }},
      {"restart during the countdown",
       [](ContinueManagerTest& t) {
         t.manager->opportunityAnswer(true);
         t.game->Restart();
       }},
      {"restart during the ad",
       [](ContinueManagerTest& t) {
         t.manager->opportunityAnswer(true);
         t.manager->AskForContinue();
         t.game->Restart();
       }},
      {"quit during the ad",
       [](ContinueManagerTest& t) {
         t.manager->opportunityAnswer(true);
         t.manager->AskForContinue();
         t.game->OnApplicationQuit();
       }},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    game->Restart();
    game->GameStart();
    // Zeroed after the restart and the start, so that only what follows the new death counts for
    // this case.
    continues = confirmations = 0;
    manager->opportunityAnswer = manager->adAnswer = nullptr;
    game->GameOver();
    ASSERT_TRUE(manager->opportunityAnswer);
    // Copied before the refusal, so that this offer's own answer can be given again once the offer
    // is over.
    const auto lateOpportunity = manager->opportunityAnswer;
    c.refuse(*this);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(manager->Stage(), EContinueStage::Idle);
    EXPECT_FALSE(manager->CountdownInProgress());

    // Whatever the ads layer still has to say about this offer comes too late.
    lateOpportunity(true);
    // Only the cases that got as far as the ad have an answer stored, and calling an empty
    // std::function would throw.
    if (manager->adAnswer) manager->adAnswer(true);
    manager->AskForContinue();
    Frames(5);
    // A restart refuses an offer that is still open, as three of the cases show, so a count that
    // stays at 1 proves nothing was left pending.
    game->Restart();
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(continues, 0);
  }
}

TEST_F(ContinueManagerTest, AnswersNobodyWaitsForAndTapsAfterTheCountdownDoNothing) {
  // An answer to another component's question while the play runs.
  game->GameOver();
  const auto answer = manager->opportunityAnswer;
  answer(false);
  EXPECT_EQ(confirmations, 1);
  answer(true);
  EXPECT_EQ(manager->Stage(), EContinueStage::Idle);
  EXPECT_TRUE(toggles.empty()) << "no countdown for an answer that arrives late";

  game->Restart();
  game->GameStart();
  DieIntoCountdown();
  // At 0.02 s a frame this is 5.02 s, enough for the countdown to run out. The tap below therefore
  // comes after the end and must not show an ad.
  Frames(251);
  // One confirmation is from the refused offer before the restart, the other from the countdown
  // that has just run out.
  ASSERT_EQ(confirmations, 2);
  manager->AskForContinue();
  EXPECT_EQ(manager->adsShown, 0);
  EXPECT_EQ(continues, 0);
}

TEST_F(ContinueManagerTest, ALevelCompletionEndsTheOfferWithoutConfirmation) {
  DieIntoCountdown();
  game->LevelCompleted();
  EXPECT_FALSE(manager->CountdownInProgress());
  EXPECT_EQ(toggles.back(), false);
  // With the offer still open this restart would confirm the game over, so it shows that the
  // completed level really closed it.
  game->Restart();
  EXPECT_EQ(confirmations, 0);
}

TEST_F(ContinueManagerTest, TheBaseManagerNeverOffersAndConfirmsAtOnce) {
  // The base variant has no ad to offer; its play must not hang in game over.
  engine::DestroyImmediate(manager->gameObject());
  // The fixture's manager has been destroyed together with its object, so manager must not be used
  // from here on, and the new object needs its own opportunity component.
  auto* object = engine::GameObject::Create("PlainContinueManager");
  object->AddComponent<ContinueManager>();
  object->AddComponent<ContinueOpportunity_OnGameOver>();
  game->GameOver();
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(continues, 0);
  EXPECT_TRUE(toggles.empty());
}

TEST(CountdownCounterTest, ShowsTheRemainingTimeRoundedUp) {
  // Rounding up keeps the display above zero while time remains: 4.2 s shows 5 and 0.01 s still
  // shows 1. A last frame that steps past the end, such as -0.015 s, shows 0 and never a negative
  // number.
  const std::vector<std::pair<float, int>> cases = {{5.0f, 5},  {4.2f, 5}, {4.0f, 4},
                                                    {0.01f, 1}, {0.0f, 0}, {-0.015f, 0}};
  for (const auto& [remaining, shown] : cases) {
    EXPECT_EQ(CountdownCounter::SecondsShown(remaining), shown) << remaining;
  }
}

}  // namespace
}  // namespace game_flow_test
