#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/character.h"
#include "course_fixture.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game_screen_button.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/screenshot_support.h"

namespace course_test {

/// CourseTest with a phone-shaped hidden window on the virtual display and
/// a store in memory, for the race drawn through a real GL context.
class CourseWindowTest : public CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    engine::KeyValueStore::Open(":memory:");
    testing_support::OpenHiddenWindow(host, 540, 960);
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    CourseTest::TearDown();
    host.Close();
    engine::KeyValueStore::Close();
  }

  /// Loads the race scene (at the level and reseed the test set), taps to
  /// start and takes every opponent off the course: the player's figure,
  /// alone on the stairs, or null (with a failure) when a piece is missing.
  static Stepdash::Character* StartSoloRace() {
    scenes::RegisterRaceScene();
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    engine::Engine::Frame(0.02f);
    GameFramework::GameScreenButton* button = GameFramework::GameScreenButton::Instance();
    auto* players = Stepdash::PlayerManager::Instance();
    if (!button || !players || !players->MainPlayer()) {
      ADD_FAILURE() << "the race scene has no start button or no player";
      return nullptr;
    }
    button->OnPointerDown();
    button->OnPointerUp();
    std::vector<Stepdash::Player*> racers;
    engine::FindObjectsOfType(racers);
    for (Stepdash::Player* p : racers) {
      if (!players->IsMainPlayer(p)) p->SelfDestroy();
    }
    return players->MainPlayer()->character.Get();
  }

  /// Pixels of `frame` within `tolerance` of `target` on every channel.
  static int CountNear(const engine::Texture& frame, engine::Color target, float tolerance) {
    int n = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const engine::Color c = frame.GetPixel(x, y);
        if (std::abs(c.r - target.r) < tolerance && std::abs(c.g - target.g) < tolerance &&
            std::abs(c.b - target.b) < tolerance) {
          ++n;
        }
      }
    }
    return n;
  }

  engine::WindowHost host;
};

}  // namespace course_test
