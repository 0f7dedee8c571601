#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "support/engine_fixture.h"

namespace course_test {

/// A clean engine and no level override for each test; builds staircases
/// and their spawned steps by hand.
class CourseTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameFramework::SimpleGame::LevelManager::ResetOverrides();
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameFramework::SimpleGame::LevelManager::ResetOverrides();
  }

  /// A staircase at the origin facing +z, with these flights computed.
  static Stepdash::Stairs* MakeStairs(std::vector<Stepdash::FlightOfSteps> flights,
                                      float stepSpacing = 1, float stepWidth = 1,
                                      float stepHeight = 0.25f) {
    engine::GameObject* object = engine::GameObject::Create("Stairs");
    auto* stairs = object->AddComponent<Stepdash::Stairs>();
    stairs->stepSpacing = stepSpacing;
    stairs->stepWidth = stepWidth;
    stairs->stepHeight = stepHeight;
    stairs->flightOfStepsList = std::move(flights);
    stairs->ComputeStairsInfos();
    return stairs;
  }

  /// A template whose root carries a Step, as the race scene's step does.
  static engine::Template StepTemplate() {
    return engine::Template{"Step",
                            [](engine::GameObject& root) { root.AddComponent<Stepdash::Step>(); }};
  }

  /// A spawner for `stairs` under a root at the origin, already run.
  static Stepdash::StepSpawner* Spawn(Stepdash::Stairs* stairs) {
    engine::GameObject* root = engine::GameObject::Create("Steps");
    engine::GameObject* object = engine::GameObject::Create("StepSpawner");
    auto* spawner = object->AddComponent<Stepdash::StepSpawner>();
    spawner->stairs = stairs;
    spawner->stepsRoot = root->transform();
    spawner->stepPrefab = StepTemplate();
    spawner->UpdateSteps();
    return spawner;
  }
};

}  // namespace course_test
