/*
 * Checks how presses on the screen button start and restart a Game, first by calling its pointer
 * methods directly and then through virtual fingers read from the input. The base fixture leaves a
 * loaded game on its cover in managed restart mode, so a restart keeps the same Game and shows as
 * one more OnLoadGame on the recorder "r". The derived fixture adds an input host; there a
 * finger's change reaches the button only when a frame runs, so each Down or Up is followed by
 * Frames before the result is read.
 */
#include "game_flow/game_screen_button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_flow/game.h"
#include "game_flow_fixture.h"

using game_flow_test::GameFlowTest;
using game_flow_test::HooksOf;
using game_flow_test::journal;
using GameFramework::EGameRestartMode;
using GameFramework::EGameState;
using GameFramework::Game;
using GameFramework::GameScreenButton;

namespace {

class ScreenButtonTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    game = MakeGame();
    // A managed restart reloads in place, so the game pointer and the recorder stay usable after
    // it and no scene has to be registered.
    game->restartMode = EGameRestartMode::ManagedRestart;
    // Present for the first load, so Loads() is 1 when a test body begins and 2 after one restart.
    MakeRecorder("r");
    game->CallFirstLoadGame();
  }

  GameScreenButton* MakeButton() {
    return engine::GameObject::Create("Screen Button")->AddComponent<GameScreenButton>();
  }

  // Counts from the journal, which a restart does not clear; a test that loops over cases must
  // compare with an earlier count.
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
  engine::Subscription b(GameScreenButton::onDownDuringGamePlay,
                         [&] { events.push_back("downPlay"); });
  engine::Subscription c(GameScreenButton::onUp, [&] { events.push_back("up"); });
  engine::Subscription d(GameScreenButton::onUpDuringGamePlay, [&] { events.push_back("upPlay"); });

  // The first press arrives on the cover, so it gives "down" without "downPlay" and then starts
  // the play. Its release already falls in the play and gives "upPlay" before "up". The second tap
  // has both in-play events, each ahead of its plain one.
  button->OnPointerDown();
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(game->State(), EGameState::Play);
  button->OnPointerUp();
  EXPECT_FALSE(button->Pressed());
  button->OnPointerDown();
  button->OnPointerUp();
  EXPECT_EQ(events,
            (std::vector<std::string>{"down", "upPlay", "up", "downPlay", "down", "upPlay", "up"}));
  EXPECT_EQ(Loads(), 1);
}

// The press and the release must both come after the restart delay (0.1 s).
TEST_F(ScreenButtonTest, RestartNeedsPressAndReleaseAfterTheDelay) {
  // Times follow from 0.05 s frames. A press at 0.05 s released at 0.15 s does not restart, since
  // the press came before 0.1 s; a press at 0.1 s does, even when released in the same frame.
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
    // The release must clear this mark whether or not it restarted, or a press from one ending
    // could count for a later one.
    EXPECT_FALSE(button->restartButtonDown);
    // Back to a fresh cover for the next case.
    engine::Destroy(button->gameObject());
    // The old button was destroyed above because a second one beside it would be removed as a
    // duplicate. Restarting directly brings the cases that did not restart back to the cover too,
    // and the assertion stops the loop if the next case would begin elsewhere.
    game->Restart();
    ASSERT_EQ(game->State(), EGameState::Cover);
  }
}

// Taps read from the frame's input, as the player makes them.
class ScreenButtonInputTest : public ScreenButtonTest {
 protected:
  void SetUp() override {
    ScreenButtonTest::SetUp();
    engine::Engine::SetHost(&host_);
  }
  // The engine was given the address of a member, so it must let go of it before the fixture is
  // destroyed.
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    ScreenButtonTest::TearDown();
  }

 private:
  engine::HeadlessInputHost host_;
};

TEST_F(ScreenButtonInputTest, TapStartsThePlayAndALaterTapRestarts) {
  GameScreenButton* button = MakeButton();
  engine::VirtualFinger finger;
  finger.Down({100, 200});
  Frames(1);
  EXPECT_TRUE(button->Pressed());
  EXPECT_EQ(game->State(), EGameState::Play);
  finger.Up();
  Frames(1);
  EXPECT_FALSE(button->Pressed());
  game->GameOver();
  // Ten frames make 0.5 s, well past the restart delay, so both the press and the release of the
  // next tap count.
  Frames(10, 0.05f);
  finger.Down({50, 50});
  Frames(1);
  finger.Up();
  Frames(1);
  EXPECT_EQ(Loads(), 2);
  EXPECT_EQ(game->State(), EGameState::Cover);
}

// The finger that is still down when the button wakes (from the tap that
// ended the previous scene) neither starts the play nor eats the next tap.
TEST_F(ScreenButtonInputTest, PressHeldWhenTheButtonWakesIsIgnored) {
  engine::VirtualFinger held;
  held.Down({100, 200});
  // This frame makes the finger part of the input before the button exists, which is what its
  // ignoreNextDown mark is set from.
  Frames(1);
  int downs = 0;
  engine::Subscription s(GameScreenButton::onDown, [&] { ++downs; });
  GameScreenButton* button = MakeButton();
  EXPECT_TRUE(button->ignoreNextDown);
  Frames(3);
  held.Up();
  Frames(2);
  EXPECT_EQ(game->State(), EGameState::Cover);
  EXPECT_EQ(downs, 0);

  // A fresh finger shows that the mark went away with the held press and does not swallow a real
  // tap.
  engine::VirtualFinger tap;
  tap.Down({100, 200});
  Frames(1);
  EXPECT_EQ(game->State(), EGameState::Play);
  EXPECT_EQ(downs, 1);
}

// A press delivered by an interface button while the old finger is still
// down is the held press itself, and it is swallowed once.
TEST_F(ScreenButtonInputTest, HeldPressDeliveredByAnInterfaceButtonIsSwallowedOnce) {
  engine::VirtualFinger held;
  held.Down({100, 200});
  Frames(1);
  GameScreenButton* button = MakeButton();
  // With input reading off, the direct calls below are the only source of presses. The old finger
  // is never lifted, yet the second press starts the play: the mark is used up by the first.
  button->readTapsFromInput = false;
  button->OnPointerDown();
  button->OnPointerUp();
  EXPECT_EQ(game->State(), EGameState::Cover);
  button->OnPointerDown();
  EXPECT_EQ(game->State(), EGameState::Play);
}

// A control drawn over the screen (the cover's shop button) takes its own
// tap; a label beside it does not, and a tap there starts the play.
TEST_F(ScreenButtonInputTest, ATapOnAnInterfaceControlIsTheControlsNotTheScreens) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  // Both controls get the same size and an Image, placed 100 units left and right of the centre.
  // Shop alone has a Button, so the different outcome of the two taps comes from that and not from
  // something being drawn there.
  const auto place = [&](const char* name, engine::Vector2 centre) {
    engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->sizeDelta = {100, 100};
    rt->SetAnchoredPosition(centre);
    go->AddComponent<engine::ui::Image>();
    return go;
  };
  int clicks = 0;
  place("Shop", {-100, 0})->AddComponent<engine::ui::Button>()->onClick.Subscribe([&] {
    ++clicks;
  });
  place("Title", {100, 0})->AddComponent<engine::ui::Text>()->text = "Level 1";
  GameScreenButton* button = MakeButton();
  Frames(1);
  const engine::Vector2 centre(static_cast<float>(engine::Screen::width()) / 2,
                               static_cast<float>(engine::Screen::height()) / 2);
  engine::VirtualFinger finger;
  finger.Down(centre + engine::Vector2(-100, 0));
  Frames(1);
  finger.Up();
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->Pressed());
  // Still on the cover after a full press and release: the click went to the shop and the screen
  // button took no part in it.
  EXPECT_EQ(game->State(), EGameState::Cover);

  finger.Down(centre + engine::Vector2(100, 0));
  Frames(1);
  EXPECT_EQ(game->State(), EGameState::Play);
  finger.Up();
  Frames(1);
}

TEST_F(ScreenButtonTest, SecondButtonWarnsAndGoes) {
  engine::ScopedLogCapture log;
  GameScreenButton* first = MakeButton();
  GameScreenButton* second = MakeButton();
  // Unlike a second Game, which goes without a word, a second button is expected to log the
  // warning once as it is destroyed.
  EXPECT_EQ(GameScreenButton::Instance(), first);
  EXPECT_TRUE(second->gameObject()->isDestroyed());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"), 1);
}
