/*
 * Loads the game's race scene at a chosen level and checks the racers it sets up, then kills the
 * human racer and checks the one that a continue puts in its place. The level goes in through
 * static overrides on LevelManager, which outlive a scene, so the fixture clears them around each
 * test. The continue is driven by hand as a fixed sequence: start, kill, cancel the game over,
 * then OnContinue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_model.h"
#include "characters/kill_y_plane.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow/level_manager.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/vs_game_mode.h"
#include "support/engine_fixture.h"

namespace standings_test {
namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;
using Stepdash::Player;
using Stepdash::PlayerManager;

/// The game's race scene with its real racers.
class RaceSceneRacersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetStatics();
    // The scene has to be registered before Load can ask for it by name.
    scenes::RegisterRaceScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetStatics();
  }
  static void ResetStatics() { LevelManager::ResetOverrides(); }

  static void Load(int level) {
    // Both overrides are set before the load, since the scene is built during that call. The fixed
    // reseed value keeps the runs alike.
    LevelManager::levelOverride = level;
    LevelManager::reseedOverride = 5;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1);
  }

  // Finds human racers by object name instead of asking PlayerManager, so an old racer left behind
  // by a continue would be counted too.
  static std::vector<Player*> Humans() {
    std::vector<Player*> all;
    engine::FindObjectsOfType(all);
    std::vector<Player*> out;
    for (Player* p : all) {
      if (p->gameObject()->name() == "HumanPlayer") out.push_back(p);
    }
    return out;
  }
};

TEST_F(RaceSceneRacersTest, TheLoadLinesUpTheLevelsRacersOnTheCourse) {
  Load(6);
  PlayerManager* players = PlayerManager::Instance();
  ASSERT_NE(players, nullptr);
  ASSERT_NE(Stepdash::VSGameMode::Instance(), nullptr);
  EXPECT_EQ(Stepdash::VSGameMode::Instance()->startPlayerCount, 6);
  Player* human = players->MainPlayer();
  ASSERT_NE(human, nullptr);
  EXPECT_EQ(Humans().size(), 1u);

  const Stepdash::StepDescription start = Stepdash::Stairs::Instance()->GetStep(0);
  const engine::Vector3 at = human->transform()->position();
  // The height is not compared, just the place on the first step.
  EXPECT_NEAR(at.x, start.topFrontCenter.x, 1e-4f);
  EXPECT_NEAR(at.z, start.topFrontCenter.z, 1e-4f);
  // Its figure is its body, frozen until the go signal, and stands on the course.
  Stepdash::Character* character = human->character.Get();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(character->model.Get(), nullptr);
  EXPECT_TRUE(character->body->rigidbodyComponent->isKinematic());
  EXPECT_FALSE(character->body->groundSensor->IsInTheAir());

  // The kill plane is the scene's and sits at the foot of the stairs.
  ASSERT_NE(Stepdash::KillYPlane::Instance(), nullptr);
  EXPECT_LT(Stepdash::KillYPlane::Instance()->KillY(),
            Stepdash::Stairs::Instance()->LastStep().topFrontCenter.y);
}

TEST_F(RaceSceneRacersTest, AVersusContinueReplacesTheFallenHumanRacer) {
  Load(3);
  Game* game = Game::Instance();
  game->GameStart();
  PlayerManager* players = PlayerManager::Instance();
  Player* old = players->MainPlayer();
  // The Ref tests false once its object is destroyed, which the raw pointer cannot tell.
  const engine::Ref<Player> oldRef = old;
  Stepdash::Step* step = Stepdash::Stairs::Instance()->stepSpawner->GetStep(4);
  // Step 4 is recorded by hand as the last one walked, which gives the continue a known place: the
  // new racer must appear at that step's front centre.
  old->character->body->groundSensor->lastWalkedStep = step;
  old->character->Kill();
  ASSERT_TRUE(game->IsGameOver());

  // What the continue does once its offer is accepted.
  game->CancelGameOver();
  Player* fresh = Stepdash::VSGameMode::Instance()->OnContinue();
  ASSERT_NE(fresh, nullptr);
  // The old racer is looked for after two frames, not straight after the call.
  Frames(2);
  EXPECT_FALSE(oldRef);
  ASSERT_EQ(Humans().size(), 1u);
  EXPECT_EQ(players->MainPlayer(), fresh);
  EXPECT_TRUE(fresh->character->IsAlive());
  EXPECT_NEAR(fresh->transform()->position().x, step->TopFrontCenter().x, 1e-4f);
  EXPECT_NEAR(fresh->transform()->position().z, step->TopFrontCenter().z, 1e-4f);

  // The new racer runs on the go signal and its death ends the play again.
  fresh->character->input->hasBeenUsed = true;
  fresh->character->input->stick = {0, 1};
  Frames(5);
  EXPECT_FALSE(fresh->character->body->rigidbodyComponent->isKinematic());
  fresh->character->Kill();
  EXPECT_TRUE(game->IsGameOver());
}

}  // namespace
}  // namespace standings_test
