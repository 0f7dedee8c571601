#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_manager.h"
#include "characters/character_movement.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_collider.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "scenes/racer_assembly.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace characters_test {

/// The layer of the test steps' colliders, the only one the ground rays see.
inline constexpr int kGroundLayer = 8;
/// The layer of the test bodies, which the ground rays must not see.
inline constexpr int kBodyLayer = 12;

/// A racer reduced to what the character parts need: the hub, the stick,
/// the body (one small sphere, no gravity, so tests place it by hand), the
/// sensor and the movement, from the racer template's own part.
struct TestRacer {
  Stepdash::Player* player = nullptr;
  Stepdash::Character* character = nullptr;
  Stepdash::Character_Input* input = nullptr;
  Stepdash::CharacterBody* body = nullptr;
  Stepdash::CharacterBody_GroundSensor* sensor = nullptr;
  Stepdash::Character_Movement* movement = nullptr;
  engine::Rigidbody* rigidbody = nullptr;

  void PlaceAt(const engine::Vector3& position) const { body->SetPosition_Physical(position); }
};

/// Builds the racer's own character part on `root` (as the race's racers
/// get it), then the small body sphere as a child in place of the figure.
inline TestRacer BuildTestRacer(engine::GameObject& root) {
  scenes::RacerCharacterPart(kGroundLayer).build(root);
  TestRacer r;
  r.player = root.GetComponent<Stepdash::Player>();
  r.character = root.GetComponent<Stepdash::Character>();
  r.input = root.GetComponent<Stepdash::Character_Input>();
  r.body = root.GetComponent<Stepdash::CharacterBody>();
  r.sensor = root.GetComponent<Stepdash::CharacterBody_GroundSensor>();
  r.movement = root.GetComponent<Stepdash::Character_Movement>();
  engine::GameObject* hips = engine::GameObject::Create("Hips", root.transform());
  hips->SetLayer(kBodyLayer);
  r.rigidbody = hips->AddComponent<engine::Rigidbody>();
  r.rigidbody->SetUseGravity(false);
  hips->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  r.body->rigidbodyComponent = r.rigidbody;
  return r;
}

/// A clean engine, clean statics of the game flow and the racers, and
/// helpers that build a phase machine, the tuning, a staircase with solid
/// steps and small racers.
class RacersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetStatics();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetStatics();
  }
  static void ResetStatics() { GameFramework::SimpleGame::LevelManager::ResetOverrides(); }

  static GameFramework::Game* MakeGame() {
    return engine::GameObject::Create("Game")->AddComponent<GameFramework::Game>();
  }
  /// A loaded and started play.
  static GameFramework::Game* MakeStartedGame() {
    GameFramework::Game* game = MakeGame();
    game->CallFirstLoadGame();
    game->GameStart();
    return game;
  }
  static Stepdash::CharacterManager* MakeCharacterManager() {
    return engine::GameObject::Create("CharacterManager")
        ->AddComponent<Stepdash::CharacterManager>();
  }

  /// A template of a solid unit step on the ground layer, as the race scene's.
  static engine::Template SolidStepTemplate() {
    return engine::Template{"Step", [](engine::GameObject& root) {
                              auto* step = root.AddComponent<Stepdash::Step>();
                              root.SetLayer(kGroundLayer);
                              root.AddComponent<engine::BoxCollider>();
                              root.AddComponent<Stepdash::StepCollider>()->step = step;
                            }};
  }

  /// A staircase at the origin facing +z with these flights, its steps spawned.
  static Stepdash::StepSpawner* MakeCourse(std::vector<Stepdash::FlightOfSteps> flights) {
    engine::GameObject* object = engine::GameObject::Create("Stairs");
    auto* stairs = object->AddComponent<Stepdash::Stairs>();
    stairs->flightOfStepsList = std::move(flights);
    stairs->ComputeStairsInfos();
    engine::GameObject* root = engine::GameObject::Create("Steps");
    auto* spawner = object->AddComponent<Stepdash::StepSpawner>();
    spawner->stairs = stairs;
    spawner->stepsRoot = root->transform();
    spawner->stepPrefab = SolidStepTemplate();
    spawner->UpdateSteps();
    stairs->stepSpawner = spawner;
    return spawner;
  }

  static TestRacer MakeRacer(const engine::Vector3& position = engine::Vector3::zero(),
                             const engine::Quaternion& rotation = engine::Quaternion::Identity()) {
    engine::GameObject* root = engine::GameObject::Create("Racer");
    root->SetActive(false);
    TestRacer r = BuildTestRacer(*root);
    root->transform()->SetPositionAndRotation(position, rotation);
    root->SetActive(true);
    return r;
  }
};

}  // namespace characters_test
