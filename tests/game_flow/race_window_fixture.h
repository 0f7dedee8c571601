#pragma once

#include <gtest/gtest.h>

#include <string>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_model.h"
#include "course/stairs.h"
#include "course/step_spawner.h"
#include "engine/core/main_loop.h"
#include "engine/input/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/window_host.h"
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow_fixture.h"
#include "scenes/level_end_setup.h"
#include "scenes/race_scene.h"

namespace game_flow_test {

/// GameFlowTest with the race scene on a hidden window of the virtual
/// display, for the screenshot tests of the screens a player sees.
class RaceWindowTest : public GameFlowTest {
 protected:
  void OpenRaceWindow(int width, int height) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.paceFrames = false;
    std::string error;
    ASSERT_TRUE(host.Open(options, &error)) << error;
    engine::Engine::SetHost(&host);
    scenes::RegisterRaceScene();
  }

  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    GameFlowTest::TearDown();
    host.Close();
    engine::Screen::Reset();
    engine::SortingLayers::Reset();
  }

  static void Tap() {
    auto* button = GameFramework::GameScreenButton::Instance();
    ASSERT_NE(button, nullptr);
    button->OnPointerDown();
    button->OnPointerUp();
  }

  /// Lifts the racer's figure over the basin as if it had run down to the
  /// last step (only from there does the basin count as the finish) and
  /// plays until the level is completed.
  static void DropIntoTheBasin(Stepdash::Character* player) {
    Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
    const Stepdash::StepDescription& last = stairs->LastStep();
    const engine::Vector3 above = last.bottomFrontCenter +
                                  last.forward * scenes::LevelEndLook::poolOffset +
                                  engine::Vector3(0, 1, 0);
    player->input->hasBeenUsed = true;
    player->body->groundSensor->lastWalkedStep = player->body->groundSensor->lastStoodOnStep =
        stairs->stepSpawner->GetStep(stairs->StepCount() - 1);
    const engine::Vector3 delta = above - player->body->Position_Physical();
    for (const auto& ref : player->model->rigidbodies) {
      if (engine::Rigidbody* body = ref.Get()) body->SetPosition(body->position() + delta);
    }
    for (int i = 0; i < 100 && !GameFramework::Game::Instance()->IsLevelCompleted(); ++i) {
      Frames(1);
    }
    ASSERT_TRUE(GameFramework::Game::Instance()->IsLevelCompleted());
  }

  engine::WindowHost host;
  engine::Texture frame;
};

}  // namespace game_flow_test
