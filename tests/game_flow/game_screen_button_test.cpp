#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow_fixture.h"

using GameFramework::EGameRestartMode;
using GameFramework::EGameState;
using GameFramework::Game;
using GameFramework::GameScreenButton;
using game_flow_test::GameFlowTest;
using game_flow_test::HooksOf;
using game_flow_test::journal;

namespace {

class ScreenButtonTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    game = MakeGame();
    game->restartMode = EGameRestartMode::ManagedRestart;
    MakeRecorder("r");
    game->CallFirstLoadGame();
  }

  GameScreenButton* MakeButton() {
    return engine::GameObject::Create("Screen Button")->AddComponent<GameScreenButton>();
  }

  static int Loads() {
    const auto hooks = HooksOf("r");
    return static_cast<int>(std::count(hooks.begin(), hooks.end(), "OnLoadGame"));
  }

  Game* game = nullptr;
};

}  // namespace

TEST_F(ScreenButtonTest, FirstTapStartsThePlayAndOnlyItsReleaseCountsAsPlay) {
  GameScreenButton* button = MakeButton();
  std::vector<std::string> events;
  engine::Subscription a(GameScreenButton::onDown, [&] { events.push_back("down"); });
  engine::Subscription b(GameScreenButton::onDownDuringGamePlay, [&] { events.push_back("downPlay"); });
  engine::Subscription c(GameScreenButton::onUp, [&] { events.push_back("up"); });
  engine::Subscription d(GameScreenButton::onUpDuringGamePlay, [&] { events.push_back("upPlay"); });

  button->OnPointerDown();
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(game->State(), EGameState::Play);
  button->OnPointerUp();
  EXPECT_FALSE(button->Pressed());
  button->OnPointerDown();
  button->OnPointerUp();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "upPlay", "up", "downPlay", "down", "upPlay", "up"}));
  EXPECT_EQ(Loads(), 1);
}

// The press and the release must both come after the restart delay (0.1 s).
TEST_F(ScreenButtonTest, RestartNeedsPressAndReleaseAfterTheDelay) {
  struct Case {
    const char* name;
    int framesBeforePress;  // of 0.05 s after the game over
    int framesHeld;
    bool handleRestart;
    bool restarts;
  };
  const Case cases[] = {
      {"press and release before the delay", 0, 1, true, false},
      {"pressed before, released after the delay", 1, 2, true, false},
      {"pressed and released after the delay", 2, 1, true, true},
      {"pressed and released after the delay at once", 2, 0, true, true},
      {"the button does not handle restarts", 2, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenButton* button = MakeButton();
    button->handleRestart = c.handleRestart;
    button->OnPointerDown();  // starts the play
    button->OnPointerUp();
    game->GameOver();
    const int loadsBefore = Loads();
    Frames(c.framesBeforePress, 0.05f);
    button->OnPointerDown();
    Frames(c.framesHeld, 0.05f);
    button->OnPointerUp();
    EXPECT_EQ(Loads() - loadsBefore, c.restarts ? 1 : 0);
    EXPECT_FALSE(button->restartButtonDown);
    // Back to a fresh cover for the next case.
    engine::Destroy(button->gameObject());
    game->Restart();
    ASSERT_EQ(game->State(), EGameState::Cover);
  }
}

TEST_F(ScreenButtonTest, PressHeldWhenTheButtonWakesIsIgnored) {
  GameScreenButton::primaryPointerHeld = [] { return true; };
  int downs = 0;
  engine::Subscription s(GameScreenButton::onDown, [&] { ++downs; });
  GameScreenButton* button = MakeButton();
  EXPECT_TRUE(button->ignoreNextDown);
  button->OnPointerDown();  // the finger from the previous scene
  EXPECT_EQ(game->State(), EGameState::Cover);
  EXPECT_EQ(downs, 0);
  button->OnPointerUp();
  button->OnPointerDown();
  EXPECT_EQ(game->State(), EGameState::Play);
  EXPECT_EQ(downs, 1);
}

TEST_F(ScreenButtonTest, SecondButtonWarnsAndGoes) {
  engine::ScopedLogCapture log;
  GameScreenButton* first = MakeButton();
  GameScreenButton* second = MakeButton();
  EXPECT_EQ(GameScreenButton::Instance(), first);
  EXPECT_TRUE(second->gameObject()->isDestroyed());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"), 1);
}
