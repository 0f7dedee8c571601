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
#include "game_flow/game.h"
#include "game_flow/game_screen_button.h"
#include "game_flow_fixture.h"
#include "scenes/level_end_setup.h"
#include "scenes/race_scene.h"
#include "service_clients/service_script.h"
#include "support/screenshot_support.h"

namespace game_flow_test {

/// GameFlowTest with the race scene on a hidden window of the virtual
/// display, for the screenshot tests of the screens a player sees.
class RaceWindowTest : public GameFlowTest {
 protected:
  void OpenRaceWindow(int width, int height) {
    ASSERT_NO_FATAL_FAILURE(testing_support::OpenHiddenWindow(host, width, height));
    scenes::RegisterRaceScene();
  }

  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    GameFlowTest::TearDown();
    host.Close();
    engine::Screen::Reset();
    engine::SortingLayers::Reset();
    service_clients::ServiceScript::Reset();
  }

  /// No ad fills: the screens as the game draws them, with no continue offer
  /// over a fall and no interstitial over an end (the ad pacing runs on the
  /// wall clock, which a loaded machine takes past the first minute).
  static void FillNoAds() {
    service_clients::ServiceScript noAds;
    noAds.mediation.interstitial.fill = false;
    noAds.mediation.rewarded.fill = false;
    noAds.mediation.bannerOk = false;
    service_clients::ServiceScript::SetCurrent(noAds);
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
