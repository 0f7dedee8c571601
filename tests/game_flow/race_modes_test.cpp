#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game_flow/game.h"
#include "game_flow/game_mode_manager.h"
#include "game_flow/level_manager.h"
#include "game_flow/options_menu.h"
#include "game_flow/score_manager.h"
#include "game_flow_fixture.h"
#include "presentation/audio_manager.h"
#include "scenes/race_scene.h"
#include "standings/player_manager.h"
#include "standings/solo_game_mode.h"
#include "standings/vs_game_mode.h"

namespace game_flow_test {
namespace {

using GameFramework::EGameState;
using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;
using UniGameMode::GameModeManager;

// The race scene as it ships, tapped by a finger through the interface.
class RaceModesTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    engine::Engine::SetHost(&host_);
    engine::Screen::SetNativeSize(540, 960);
    LevelManager::SetLevel(3);
    LevelManager::reseedOverride = 5;
    scenes::RegisterRaceScene();
    loads_ = engine::Subscription(engine::SceneManager::sceneLoaded(),
                                  [this](const std::string&) { ++loads; });
  }
  void TearDown() override {
    loads_.Reset();
    engine::Engine::SetHost(nullptr);
    GameFlowTest::TearDown();
  }

  // The scene, its first load, and the cover shown in full.
  void Launch() {
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(20);
    loads = 0;
  }

  static engine::GameObject* Element(const std::string& path) {
    engine::GameObject* canvas = engine::GameObject::Find("Screens");
    engine::Transform* found = canvas ? canvas->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
  }

  // A finger down and up on the middle of a drawn element.
  static void Tap(const std::string& path) {
    engine::GameObject* element = Element(path);
    ASSERT_NE(element, nullptr) << path;
    auto* graphic = element->GetComponent<engine::ui::Graphic>();
    ASSERT_NE(graphic, nullptr) << path;
    TapAt(graphic->worldRect().center());
  }
  static void TapAt(engine::Vector2 pixel) {
    engine::VirtualFinger finger;
    finger.Down(pixel);
    Frames(1);
    finger.Up();
    Frames(1);
  }

  static std::string Mode() {
    const GameModeManager* modes = GameModeManager::Instance();
    return modes ? modes->GameMode() : "none";
  }
  static EGameState State() { return Game::Instance()->State(); }
  static bool IsOn(const std::string& path) {
    return Element(path)->GetComponent<engine::ui::Toggle>()->isOn();
  }

  int loads = 0;
  engine::HeadlessInputHost host_;

 private:
  engine::Subscription loads_;
};

TEST_F(RaceModesTest, AFreshStoreRacesClassicAgainstTheFieldUnderTheDefaultBestScoreKey) {
  Launch();
  EXPECT_EQ(Mode(), "Classic");
  EXPECT_EQ(GameFramework::SimpleGame::ScoreManager::Instance()->BestScoreSaveKey(), "BestScore");
  EXPECT_TRUE(IsOn("Cover/Modes/Classic"));
  EXPECT_FALSE(IsOn("Cover/Modes/Solo"));
  ASSERT_NE(Stepdash::VSGameMode::Instance(), nullptr);
  EXPECT_TRUE(Stepdash::VSGameMode::Instance()->isActiveAndEnabled());
  EXPECT_EQ(Stepdash::SoloGameMode::Instance(), nullptr);
  EXPECT_FALSE(Element("Cover/BestScore")->activeSelf()) << "a new player has no best score";
  EXPECT_EQ(loads, 0);
}

// The cover shows the best of the mode on show, and none for a mode
// without one.
TEST_F(RaceModesTest, TheCoverShowsTheBestScoreOfTheCurrentModeOnly) {
  engine::KeyValueStore::SetInt("BestScore", 12);
  Launch();
  ASSERT_TRUE(Element("Cover/BestScore")->activeSelf());
  EXPECT_EQ(Element("Cover/BestScore/Value")->GetComponent<engine::ui::Text>()->text, "12");
  Tap("Cover/Modes/Solo");
  Frames(30);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Mode(), "Solo");
  EXPECT_FALSE(Element("Cover/BestScore")->activeSelf());
}

// A tap on Solo reloads the scene once, into Solo, without starting it; the
// next launch (a new process) comes up in Solo at once, reloading nothing.
TEST_F(RaceModesTest, TappingSoloReloadsOnceAndTheNextLaunchStartsInSolo) {
  Launch();
  Tap("Cover/Modes/Solo");
  Frames(60);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Mode(), "Solo");
  EXPECT_EQ(State(), EGameState::Cover);
  EXPECT_TRUE(IsOn("Cover/Modes/Solo"));
  EXPECT_EQ(GameFramework::SimpleGame::ScoreManager::Instance()->BestScoreSaveKey(),
            "BestScore_Solo");
  ASSERT_NE(Stepdash::SoloGameMode::Instance(), nullptr);
  EXPECT_TRUE(Stepdash::SoloGameMode::Instance()->isActiveAndEnabled());
  EXPECT_EQ(Stepdash::VSGameMode::Instance(), nullptr) << "the scene started in Solo";
  EXPECT_EQ(engine::KeyValueStore::GetString("GameModeSkinRestorer_SelectedSkin"), "Solo");

  // The engine's reset stands for the end of the process; the store stays.
  testing_support::ResetEngine();
  engine::Engine::SetHost(&host_);
  engine::Screen::SetNativeSize(540, 960);
  LevelManager::reseedOverride = 5;
  scenes::RegisterRaceScene();
  engine::Subscription count(engine::SceneManager::sceneLoaded(),
                             [this](const std::string&) { ++loads; });
  Launch();
  Frames(60);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(Mode(), "Solo");
  EXPECT_TRUE(IsOn("Cover/Modes/Solo"));
  EXPECT_FALSE(IsOn("Cover/Modes/Classic"));
  EXPECT_TRUE(Stepdash::SoloGameMode::Instance()->isActiveAndEnabled());
  EXPECT_FALSE(Stepdash::VSGameMode::Instance() &&
               Stepdash::VSGameMode::Instance()->isActiveAndEnabled());
}

TEST_F(RaceModesTest, TappingTheSelectedModeStartsThePlayWithoutAReload) {
  Launch();
  Tap("Cover/Modes/Classic");
  EXPECT_EQ(State(), EGameState::Play);
  Frames(5);
  EXPECT_EQ(loads, 0);
}

// The gear and the panel's controls take their own taps: none starts the
// race; a tap elsewhere on the cover still does.
TEST_F(RaceModesTest, TheOptionsPanelOpensAndClosesWithoutStartingThePlay) {
  Launch();
  auto* menu = Element("Cover")->GetComponent<GameFramework::OptionsMenu>();
  Tap("Cover/OptionsButton");
  Frames(20);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(Element("Cover/OptionsPanel")->activeInHierarchy());

  Tap("Cover/OptionsPanel/Panel/Rows/Sound");
  EXPECT_TRUE(Stepdash::AudioManager::Instance()->Mute());
  // A tap on the shade beside the panel is the panel's too.
  TapAt({10, 10});
  EXPECT_TRUE(menu->IsOpen());
  Tap("Cover/OptionsPanel/Panel/Close");
  Frames(20);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(Element("Cover/OptionsPanel")->activeInHierarchy());
  EXPECT_EQ(State(), EGameState::Cover);

  TapAt({270, 480});
  EXPECT_EQ(State(), EGameState::Play);
  EXPECT_EQ(loads, 0);
}

}  // namespace
}  // namespace game_flow_test
