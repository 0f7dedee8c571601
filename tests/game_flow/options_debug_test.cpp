/*
 * Checks the options menu, the restart button and the debug overlay on small hand-built scenes.
 * The menu and the debug switch both show things through an Activator, whose group 0 stands for
 * closed or off and group 1 for open or on. Objects with linked components are built inactive,
 * wired, and then activated. Menu changes are checked right after the call, while the overlay
 * follows its switch when the next frame runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game_flow/debug_manager.h"
#include "game_flow/game.h"
#include "game_flow/options_menu.h"
#include "game_flow_fixture.h"
#include "presentation/activator.h"

namespace game_flow_test {
namespace {

using GameFramework::DebugManager;
using GameFramework::OptionsMenu;

// Holds a menu, the panel it shows and the gear button that toggles it, wired together by hand.
class OptionsMenuTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    panel = engine::GameObject::Create("Panel");
    engine::GameObject* menuObject = engine::GameObject::Create("Options");
    // The menu object stays inactive until the activator and its groups are linked, so the
    // components do not wake up half wired.
    menuObject->SetActive(false);
    activator = menuObject->AddComponent<Stepdash::Activator>();
    // Group 0 stays empty and means closed; group 1 holds the panel and means open.
    activator->activationGroups.resize(2);
    activator->activationGroups[1].objects.emplace_back(panel);
    menu = menuObject->AddComponent<OptionsMenu>();
    menu->activator = activator;
    menuObject->SetActive(true);
    gear = engine::GameObject::Create("Gear")->AddComponent<engine::ui::Button>();
    gear->gameObject()->AddComponent<GameFramework::OpenOptionsMenu>()->optionsMenu = menu;
  }

  engine::GameObject* panel = nullptr;
  Stepdash::Activator* activator = nullptr;
  OptionsMenu* menu = nullptr;
  engine::ui::Button* gear = nullptr;
};

TEST_F(OptionsMenuTest, TheGearOpensAndClosesThePanel) {
  EXPECT_FALSE(menu->IsOpen());
  // The panel was created active, so finding it inactive shows that activating the menu already
  // applied the closed state.
  EXPECT_FALSE(panel->activeSelf());
  gear->Press();
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_EQ(activator->SelectedIndex(), 1);
  EXPECT_TRUE(panel->activeSelf());
  gear->Press();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(OptionsMenuTest, OpenAndCloseApplyOnlyRealChanges) {
  menu->Open();
  // A second Open must leave the menu open; if it merely flipped the state, the menu would be
  // closed here. The doubled Close below checks the same in the other direction.
  menu->Open();
  EXPECT_TRUE(menu->IsOpen());
  menu->Open(true);
  EXPECT_TRUE(menu->IsOpen());
  menu->Close();
  menu->Close();
  EXPECT_FALSE(menu->IsOpen());
  menu->ToggleOpen();
  EXPECT_TRUE(menu->IsOpen());
}

// Switched off while open (the cover going away), it is closed when it comes back.
TEST_F(OptionsMenuTest, APanelSwitchedOffWhileOpenComesBackClosed) {
  menu->Open();
  menu->gameObject()->SetActive(false);
  // The menu already reads as closed while its object is off, so the open state is dropped on
  // switching off and not on coming back.
  EXPECT_FALSE(menu->IsOpen());
  menu->gameObject()->SetActive(true);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(activator->SelectedIndex(), 0);
}

TEST_F(GameFlowTest, TheRestartButtonRestartsWhateverThePhase) {
  GameFramework::Game* game = MakeGame();
  game->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  MakeRecorder("r");
  auto* button = engine::GameObject::Create("Restart")->AddComponent<engine::ui::Button>();
  button->gameObject()->AddComponent<GameFramework::RestartButton>();
  game->CallFirstLoadGame();
  game->GameStart();
  button->Press();
  const auto hooks = HooksOf("r");
  // The first OnLoadGame comes from CallFirstLoadGame and the second from the restart, which was
  // pressed in the middle of play.
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnLoadGame"), 2);
  EXPECT_EQ(game->State(), GameFramework::EGameState::Cover);
}

// One play time in seconds and the text expected for it.
struct PlayTimeCase {
  float seconds;
  const char* shown;
};

class PlayTimeFormatTest : public ::testing::TestWithParam<PlayTimeCase> {};

// The seconds are rounded to a whole number and its digits split before the last two; they are not
// turned into minutes. So 75.4 gives "0:75" and not "1:15", 99.5 rounds to 100 and gives "1:00", 5
// is padded to "0:05", and -3 keeps its sign in front as "-0:03".
TEST_P(PlayTimeFormatTest, DigitsWithAColonBeforeTheLastTwo) {
  EXPECT_EQ(GameFramework::Debug_PlayTime::Format(GetParam().seconds), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayTimeFormatTest,
                         ::testing::Values(PlayTimeCase{75.4f, "0:75"}, PlayTimeCase{123, "1:23"},
                                           PlayTimeCase{0, "0:00"}, PlayTimeCase{5, "0:05"},
                                           PlayTimeCase{99.5f, "1:00"},
                                           PlayTimeCase{1234.4f, "12:34"},
                                           PlayTimeCase{-3, "-0:03"}));

class DebugOverlayTest : public GameFlowTest {
 protected:
  // The flag is set while the object is still inactive, so the manager has its value when it wakes
  // up.
  DebugManager* MakeManager(bool enabled) {
    engine::GameObject* go = engine::GameObject::Create("DebugManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<DebugManager>();
    manager->debugEnabled = enabled;
    go->SetActive(true);
    return manager;
  }
};

TEST_F(DebugOverlayTest, DebugNeedsBothSwitchesOfALiveManager) {
  EXPECT_FALSE(DebugManager::DebugEnabled());
  DebugManager* manager = MakeManager(true);
  // This passes without touching forceUseDebugInBuild, so that switch is on by default; the test
  // relies on it.
  EXPECT_TRUE(DebugManager::DebugEnabled());
  manager->forceUseDebugInBuild = false;
  EXPECT_FALSE(DebugManager::DebugEnabled());
  manager->forceUseDebugInBuild = true;
  // Both flags are on again here, so the disabled component alone turns debug off.
  manager->SetEnabled(false);
  EXPECT_FALSE(DebugManager::DebugEnabled());
}

TEST_F(DebugOverlayTest, OverlayFollowsTheSwitchOnTheNextFrame) {
  DebugManager* manager = MakeManager(false);
  engine::GameObject* overlay = engine::GameObject::Create("Overlay");
  overlay->AddComponent<GameFramework::Debug_ActivateOnlyInDebug>();
  engine::GameObject* shown = engine::GameObject::Create("Shown");
  engine::GameObject* activatorObject = engine::GameObject::Create("Activator");
  activatorObject->SetActive(false);
  auto* activator = activatorObject->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  // The object sits in group 1, so it shows while debug is on; group 0 is empty.
  activator->activationGroups[1].objects.emplace_back(shown);
  activatorObject->AddComponent<GameFramework::DebugActivator>()->activator = activator;
  activatorObject->SetActive(true);
  Frames(1);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(shown->activeSelf());

  manager->debugEnabled = true;
  Frames(1);
  // The overlay was switched off a frame ago and must still come back, so the switch has to be
  // followed for an inactive object too.
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(shown->activeSelf());
  manager->debugEnabled = false;
  Frames(1);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(DebugOverlayTest, PlayTimeShowsTheGamesPlayTime) {
  GameFramework::Game* game = MakeGame();
  MakeRecorder("r");
  game->CallFirstLoadGame();
  engine::GameObject* label = engine::GameObject::Create("PlayTime");
  auto* time = label->AddComponent<GameFramework::Debug_PlayTime>();
  time->textComponent = label->AddComponent<engine::ui::Text>();
  game->GameStart();
  Frames(75, 1.0f);
  // The expected text is built from the game's own play time, so the test does not depend on how
  // much of the 75 frames that clock counts. The check after it keeps a clock stuck at zero from
  // passing.
  EXPECT_EQ(time->textComponent->text, GameFramework::Debug_PlayTime::Format(game->PlayTime()));
  EXPECT_NE(time->textComponent->text, "0:00");
}

}  // namespace
}  // namespace game_flow_test
