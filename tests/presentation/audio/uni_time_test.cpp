/*
 * Checks pausing by name: the names that asked for a pause are kept on a stack, and the game runs
 * again once the stack is empty. A pause stops the scaled time and holds the sounds, while UniTime
 * goes on reporting a delta from the real clock. The fixture installs a hand-driven clock and
 * records the pause notices, so both can be checked exactly.
 */
#include "presentation/uni_time.h"

#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "presentation/audio/audio_fixture.h"

using audio_testing::AudioTest;
using audio_testing::Level;
using engine::Time;
using Stepdash::UniTime;

namespace {

class UniTimeTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Time::SetClock(&clock);
    subscription = engine::Subscription(UniTime::onPause, [this](bool p) { notes.push_back(p); });
  }
  void TearDown() override {
    // The callback writes into this fixture's notes, so it is cut off before the engine is torn
    // down. The clock is a member too, and the engine must drop its pointer before the fixture
    // goes.
    subscription.Reset();
    AudioTest::TearDown();
    Time::SetClock(nullptr);
  }
  engine::ManualClock clock;
  engine::Subscription subscription;
  std::vector<bool> notes;
};

TEST_F(UniTimeTest, TwoNamesKeepTheGamePausedUntilBothAreOff) {
  UniTime::Pause("A", true);
  UniTime::Pause("B", true);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Takes "A" out from beneath "B": names may be released in any order, and the one left keeps
  // time at zero.
  UniTime::Pause("A", false);
  EXPECT_TRUE(UniTime::Paused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(UniTime::IsTheCurrentPauseName("B"));
  EXPECT_TRUE(UniTime::ContainsTheCurrentPauseName({"X", "B"}));
  UniTime::Pause("B", false);
  EXPECT_FALSE(UniTime::Paused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The first unpause tells the listeners again that the game is paused.
  EXPECT_EQ(notes, (std::vector<bool>{true, true, true, false}));
  // A name never pushed, on an empty stack: nothing to tell.
  UniTime::Pause("C", false);
  EXPECT_FALSE(UniTime::Paused());
  EXPECT_EQ(notes.size(), 4u);
}

TEST_F(UniTimeTest, TheSameNameTwiceWithAndWithoutStacking) {
  struct Case {
    bool stack;
    size_t entries;
    bool pausedAfterOneUnpause;
  };
  // Without stacking the second push of the same name is ignored, so one unpause is enough. With
  // it there are two entries and each unpause takes away one. For the first case the second
  // unpause meets an empty stack and must change nothing.
  for (const Case c : {Case{false, 1, false}, Case{true, 2, true}}) {
    SCOPED_TRACE(c.stack);
    UniTime::Pause("Menu", true, c.stack);
    UniTime::Pause("Menu", true, c.stack);
    EXPECT_EQ(UniTime::Instance()->pauseNamesStack.size(), c.entries);
    UniTime::Pause("Menu", false);
    EXPECT_EQ(UniTime::Paused(), c.pausedAfterOneUnpause);
    UniTime::Pause("Menu", false);
    EXPECT_FALSE(UniTime::Paused());
  }
}

TEST_F(UniTimeTest, WhilePausedTheDeltaRunsInRealTimeCappedAndTheGamesSoundsHold) {
  auto* game = Controller("Game")->audioSource();
  game->clip = Level(0.2f, 0.005f);
  game->loop = true;
  game->Play();
  auto* ui = Controller("Ui")->audioSource();
  // Exempts this source from the pause, so that of the two only the looping one falls silent.
  ui->SetIgnoreListenerPause(true);
  Frames(1, 0.02f);
  UniTime::SetPaused(true);
  ui->PlayOneShot(Level(0.1f, 1.0f));
  // The real clock is moved by hand, separately from the frame's own step. The scaled delta is
  // zero during the pause, so the 0.03 below can only come from this clock.
  clock.Advance(0.03);
  Frames(1, 0.03f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(UniTime::DeltaTime(), 0.03f, 1e-4f);
  EXPECT_NEAR(Mixed(), 0.1f, 1e-4f);
  // Half a second of real time is reported as 0.1, which keeps a long stall from making the paused
  // interface jump.
  clock.Advance(0.5);
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(UniTime::DeltaTime(), 0.1f);
  UniTime::SetPaused(false);
  Frames(1, 0.02f);
  // The loop resumes at 0.2 and the one-second one-shot still has time left at 0.1.
  EXPECT_NEAR(Mixed(), 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(UniTime::DeltaTime(), 0.02f);
}

TEST_F(UniTimeTest, TheApplicationGoingToTheBackgroundPausesUnderItsOwnName) {
  engine::GameObject::Create("pause")->AddComponent<Stepdash::UniTimeApplicationPause>();
  UniTime::Pause("Menu", true);
  engine::Engine::SetApplicationPaused(true);
  EXPECT_TRUE(UniTime::IsTheCurrentPauseName("ApplicationPause"));
  engine::Engine::SetApplicationPaused(false);
  // Coming back leaves the player's own pause on.
  EXPECT_TRUE(UniTime::IsTheCurrentPauseName("Menu"));
  UniTime::Pause("Menu", false);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Destroying the instance gives the clock back.
  UniTime::Pause("Menu", true);
  // The instance is destroyed with "Menu" still on its stack, so it has to undo the pause itself:
  // nobody could release that name afterwards.
  engine::Destroy(UniTime::Instance()->gameObject());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(engine::Audio::paused());
}

}  // namespace
