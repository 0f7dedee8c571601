#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_movement.h"
#include "characters/view_path_look_ahead.h"
#include "course/stairs.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "racers/human_player.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;
using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;

/// The race scene as a phone draws it: 60 frames a second over 50 Hz
/// physics, the main player running straight down the stairs.
class RaceViewTest : public testing_support::EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    EngineTest::SetUp();
    ResetStatics();
    scenes::RegisterRaceScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetStatics();
  }
  // The engine's reset clears the game's statics; the level overrides are the test's own.
  static void ResetStatics() { LevelManager::ResetOverrides(); }

  /// Loads the level and sets the main player running with a held stick.
  static Stepdash::Character* StartRunning(int level) {
    LevelManager::levelOverride = level;
    LevelManager::reseedOverride = 5;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1, kFrame);
    Game::Instance()->GameStart();
    Stepdash::Player* human = Stepdash::PlayerManager::Instance()->MainPlayer();
    Stepdash::Character* character = human->character.Get();
    // The stick is held here, not through a finger.
    human->GetComponent<Stepdash::HumanPlayer>()->SetEnabled(false);
    character->input->hasBeenUsed = true;
    character->input->stick = {0, 1};
    // A boost shakes the view on purpose; the shake is not what is measured.
    auto* play = engine::GameObject::Find("PlayVirtualCamera")
                     ->GetComponent<packages::virtual_camera::VirtualCamera>();
    play->noise.positionAmplitude = Vector3::zero();
    play->noise.rotationAmplitude = Vector3::zero();
    return character;
  }
};

TEST_F(RaceViewTest, TheRacerAndTheCameraMoveOnEveryDrawnFrameAndTheRacerHoldsItsPlaceOnScreen) {
  Stepdash::Character* racer = StartRunning(10);
  Frames(60, kFrame);  // up to speed
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  Vector3 lastBody = racer->body->Position_Visual();
  Vector3 lastCamera = camera->transform()->position();
  Vector3 lastOnScreen = camera->WorldToViewportPoint(lastBody);
  float largestScreenStep = 0;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1, kFrame);
    ASSERT_TRUE(racer->IsAlive()) << frame;
    const Vector3 body = racer->body->Position_Visual();
    const Vector3 eye = camera->transform()->position();
    // At a run of several metres a second a frame is several centimetres:
    // a frame that shows no move is a frame that stutters.
    EXPECT_GT((body - lastBody).magnitude(), 0.02f) << "the drawn racer froze at frame " << frame;
    EXPECT_GT((eye - lastCamera).magnitude(), 0.02f) << "the camera froze at frame " << frame;
    // The camera rides with the drawn racer, so the racer glides across the
    // screen instead of jumping a frame's run back and forth.
    const Vector3 onScreen = camera->WorldToViewportPoint(body);
    largestScreenStep = std::max(
        largestScreenStep, std::hypot(onScreen.x - lastOnScreen.x, onScreen.y - lastOnScreen.y));
    lastBody = body;
    lastCamera = eye;
    lastOnScreen = onScreen;
  }
  EXPECT_LT(largestScreenStep, 0.006f);
}

TEST_F(RaceViewTest, TheViewShowsTheRacerLowAndTwoSecondsOfStairsAhead) {
  Stepdash::Character* racer = StartRunning(10);
  const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  for (int moment = 0; moment < 8; ++moment) {
    Frames(20, kFrame);
    ASSERT_TRUE(racer->IsAlive()) << moment;
    const Vector3 racerOnScreen = camera->WorldToViewportPoint(racer->body->Position_Visual());
    EXPECT_GT(racerOnScreen.z, 0) << moment;
    EXPECT_GT(racerOnScreen.y, 0.1f) << moment;
    // Below the middle of the picture: the skinned figures stand a little taller.
    EXPECT_LT(racerOnScreen.y, 0.5f)
        << "the racer sits in the lower half of the picture, at moment " << moment;
    // About two seconds of running: ten to twelve one-metre steps. In this
    // level's tightest coil (22 degrees a step) the twelfth curls round
    // behind the racer's shoulder, where no camera running behind it shows
    // it without pulling so far back the racers turn to dots; what lies
    // ahead within ten steps must be in the picture.
    const float progress = racer->body->groundSensor->Progress();
    const Vector3 here = racer->body->Position_Visual();
    const engine::Vector2 heading = racer->movement->MovementForwardDirection2D();
    for (int ahead = 2; ahead <= 10; ++ahead) {
      const Vector3 point =
          Stepdash::View_PathLookAhead::PathPoint(*stairs, progress + static_cast<float>(ahead));
      if ((point.x - here.x) * heading.x + (point.z - here.z) * heading.y < 0.5f) continue;
      const Vector3 onScreen = camera->WorldToViewportPoint(point);
      EXPECT_TRUE(onScreen.z > 0 && onScreen.x > 0 && onScreen.x < 1 && onScreen.y > 0 &&
                  onScreen.y < 1)
          << "the path " << ahead << " steps ahead is off the picture at moment " << moment << ": "
          << onScreen.x << ", " << onScreen.y;
    }
  }
}

}  // namespace
