/*
 * Checks that the level texts and the screen switcher follow the stored level and the state of the
 * game. The two text classes are tried first through their static formatters, then as components
 * that fill a Text when their object is shown. The screen tests drive a Game through its phases
 * and compare the index of the one active screen with the numeric value of the state. Objects are
 * wired under an inactive parent and switched on last, so the components come on with their
 * references already set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game_flow/activator_controller_game_state.h"
#include "game_flow/game_state.h"
#include "game_flow/level_completed_text.h"
#include "game_flow/level_indicator.h"
#include "game_flow_fixture.h"
#include "presentation/activator.h"

namespace game_flow_test {
namespace {

using GameFramework::ActivatorController_GameState;
using GameFramework::EGameState;
using GameFramework::SimpleGame::LevelCompletedText;
using GameFramework::SimpleGame::LevelIndicator;
using GameFramework::SimpleGame::LevelManager;

TEST(LevelTexts, ShowTheLevelWithAtLeastTwoDigits) {
  struct Case {
    int level;
    const char* indicator;
    const char* completed;
  };
  // Two digits is a least width, not a fixed one: 7 is padded to 07, 10 fits as it is and 100
  // keeps its three digits.
  const Case cases[] = {{1, "Level 01", "Level 01 Completed!"},
                        {7, "Level 07", "Level 07 Completed!"},
                        {10, "Level 10", "Level 10 Completed!"},
                        {100, "Level 100", "Level 100 Completed!"}};
  for (const Case& c : cases) {
    EXPECT_EQ(LevelIndicator::LevelText(c.level), c.indicator);
    EXPECT_EQ(LevelCompletedText::CompletedText(c.level), c.completed);
  }
}

class ScreensTest : public GameFlowTest {};

TEST_F(ScreensTest, TheLevelTextsReadTheStoredLevelWhenShown) {
  LevelManager::SetLevel(7);
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  // Kept inactive while the children are built, so neither text component comes on before its Text
  // has been assigned.
  screen->SetActive(false);
  auto* indicatorText =
      engine::GameObject::Create("Level", screen->transform())->AddComponent<engine::ui::Text>();
  auto* indicator = indicatorText->gameObject()->AddComponent<LevelIndicator>();
  indicator->textComponent = indicatorText;
  auto* completedText = engine::GameObject::Create("Completed", screen->transform())
                            ->AddComponent<engine::ui::Text>();
  auto* completed = completedText->gameObject()->AddComponent<LevelCompletedText>();
  completed->text = completedText;
  screen->SetActive(true);
  // The activation alone has filled this one, before a frame has run; the indicator needs a frame
  // the first time.
  EXPECT_EQ(completedText->text, "Level 07 Completed!");
  EXPECT_EQ(indicatorText->text, "") << "the indicator waits for its first frame";
  Frames(1);
  EXPECT_EQ(indicatorText->text, "Level 07");

  // Hidden while the level grows, both read the new level when shown again.
  screen->SetActive(false);
  LevelManager::SetLevel(8);
  screen->SetActive(true);
  // No frame runs between the activation and these checks: once past its first frame, the
  // indicator too is refreshed by being shown.
  EXPECT_EQ(indicatorText->text, "Level 08");
  EXPECT_EQ(completedText->text, "Level 08 Completed!");
}

// A Game and a level manager with an activator of four screen objects.
class ScreenIndexTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    game = MakeGame();
    engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    engine::GameObject* canvas = engine::GameObject::Create("Screens");
    canvas->SetActive(false);
    auto* activator = canvas->AddComponent<Stepdash::Activator>();
    activator->activationGroups.resize(4);
    for (int i = 0; i < 4; ++i) {
      screens.push_back(engine::GameObject::Create("Screen", canvas->transform()));
      // Group i holds only screens[i], so an index into screens can be compared with a state cast
      // to int.
      activator->activationGroups[static_cast<size_t>(i)].objects.push_back(screens.back());
    }
    // The completed screen says which level was completed as it comes on.
    auto* text = engine::GameObject::Create("Completed", screens[3]->transform())
                     ->AddComponent<engine::ui::Text>();
    text->gameObject()->AddComponent<LevelCompletedText>()->text = text;
    completedText = text;
    canvas->AddComponent<ActivatorController_GameState>()->activator = activator;
    // Switched on last: the text, the activator and its four groups must be in place when the
    // controller comes on.
    canvas->SetActive(true);
  }

  // Index of the screen whose own active flag is set, or -1 if there is none. The loop goes on
  // after a hit, so a second active screen fails the test instead of being missed.
  int Shown() const {
    int shown = -1;
    for (size_t i = 0; i < screens.size(); ++i) {
      if (!screens[i]->activeSelf()) continue;
      EXPECT_EQ(shown, -1) << "two screens at once";
      shown = static_cast<int>(i);
    }
    return shown;
  }

  GameFramework::Game* game = nullptr;
  std::vector<engine::GameObject*> screens;
  engine::ui::Text* completedText = nullptr;
};

TEST_F(ScreenIndexTest, ShowsTheScreenOfEachPhase) {
  // A screen is up before the first load has been called, so there is no moment with none.
  EXPECT_EQ(Shown(), 0);
  game->CallFirstLoadGame();
  EXPECT_EQ(Shown(), static_cast<int>(EGameState::Cover));
  game->GameStart();
  EXPECT_EQ(Shown(), static_cast<int>(EGameState::Play));
  game->GameOver();
  EXPECT_EQ(Shown(), static_cast<int>(EGameState::GameOver));
  // A continue brings the play back.
  game->CancelGameOver();
  EXPECT_EQ(Shown(), static_cast<int>(EGameState::Play));
}

TEST_F(ScreenIndexTest, ACompletionAfterAGameOverShowsTheCompletedScreenWithTheLevelJustPlayed) {
  LevelManager::SetLevel(7);
  game->CallFirstLoadGame();
  game->GameStart();
  game->GameOver();
  // Makes sure the completion starts from the game over screen, index 2, and not from the play
  // screen.
  ASSERT_EQ(Shown(), 2);
  game->LevelCompleted();
  EXPECT_EQ(Shown(), static_cast<int>(EGameState::LevelCompleted));
  // The text says 7 while the stored level is already 8: the screen must come on before the level
  // is raised, or the text would read the new level.
  EXPECT_EQ(completedText->text, "Level 07 Completed!");
  EXPECT_EQ(LevelManager::Level(), 8);
}

// The play starts before any controller exists, so the controller has missed the state changes. It
// has to take its first screen from the current state, which ScreenIndex gives as 1.
TEST_F(ScreensTest, TheFirstScreenFollowsAPlayAlreadyUnderway) {
  auto* game = MakeGame();
  game->CallFirstLoadGame();
  game->GameStart();
  EXPECT_EQ(ActivatorController_GameState::ScreenIndex(), 1);
  engine::GameObject* canvas = engine::GameObject::Create("Screens");
  canvas->SetActive(false);
  auto* activator = canvas->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(4);
  std::vector<engine::GameObject*> screens;
  for (int i = 0; i < 4; ++i) {
    screens.push_back(engine::GameObject::Create("Screen", canvas->transform()));
    activator->activationGroups[static_cast<size_t>(i)].objects.push_back(screens.back());
  }
  auto* controller = canvas->AddComponent<ActivatorController_GameState>();
  controller->activator = activator;
  canvas->SetActive(true);
  EXPECT_EQ(activator->SelectedIndex(), 1);
  EXPECT_FALSE(screens[0]->activeSelf());
  EXPECT_TRUE(screens[1]->activeSelf());

  // Gone with its object, it no longer listens.
  engine::DestroyImmediate(canvas);
  game->GameOver();
  // The count covers every listener of this static event, so anything else still subscribed would
  // fail the check as well.
  EXPECT_EQ(GameFramework::Game::onGameStateChange.Count(), 0u);
}

}  // namespace
}  // namespace game_flow_test
