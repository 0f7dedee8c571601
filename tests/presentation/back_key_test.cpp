// The back key sends the game to the background: Escape or a controller's
// Back button, never another key, and only on the frame it goes down.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "presentation/application_quit_on_back_button.h"
#include "support/engine_fixture.h"

namespace {

class CountingHost : public engine::HeadlessInputHost {
 public:
  void MoveToBackground() override { ++movedToBack; }
  int movedToBack = 0;
};

class BackKeyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Engine::SetHost(&host);
    engine::GameObject::Create("Back")->AddComponent<Stepdash::ApplicationQuitOnBackButton>();
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    EngineTest::TearDown();
  }
  CountingHost host;
};

TEST_F(BackKeyTest, EscapeOrThePadsBackButtonStepsAwayOncePerPress) {
  engine::ScopedLogCapture log;
  engine::InputFeed::KeyCodeEvent(engine::KeyCode::Return, true);
  Frames(2);
  EXPECT_EQ(host.movedToBack, 0);

  engine::InputFeed::KeyCodeEvent(engine::KeyCode::Escape, true);
  Frames(5);  // held: one step away, not one a frame
  EXPECT_EQ(host.movedToBack, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "ApplicationQuitOnBackButton : Quit"), 1);

  engine::InputFeed::PadButtonEvent(1, engine::PadButton::Back, true);
  Frames(1);
  EXPECT_EQ(host.movedToBack, 2);
}

}  // namespace
