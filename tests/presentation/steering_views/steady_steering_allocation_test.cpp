/*
 * Drives a racer with a virtual finger while a camera follows and shakes, and checks that the
 * frames make no heap allocation once everything has run before. The finger's moves pass through
 * the touch controller and its button into the character's input, and the camera rig follows the
 * character from there. The order matters: build the scene, start the game, warm up, confirm that
 * steering works, and then count.
 */
#include <gtest/gtest.h>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_manager.h"
#include "characters/character_movement.h"
#include "characters/view_orient_toward_movement.h"
#include "characters/view_shaker.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "game_flow/game.h"
#include "harness/allocation_counter.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "packages/virtual_camera/virtual_camera_brain.h"
#include "racers/human_player.h"
#include "scenes/race_step_physics.h"
#include "scenes/racer_assembly.h"
#include "standings/player.h"
#include "support/engine_fixture.h"
#include "touch_input/button.h"
#include "touch_input/touch_button_controller.h"
#include "touch_input/touch_controller_scheduler.h"
#include "touch_input/touch_usage_manager.h"

namespace {

using engine::GameObject;

class SteadySteeringTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The engine is given a pointer to the fixture's own host, so the teardown takes it back
    // before the base fixture shuts down and the member is destroyed.
    engine::Engine::SetHost(&host_);
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    EngineTest::TearDown();
  }
  engine::HeadlessInputHost host_;
};

TEST_F(SteadySteeringTest, AFingerSteeringTheRacerUnderTheCamerasAllocatesNothingOnceWarm) {
  // Without the counting allocator a count of zero would prove nothing, so the test is skipped
  // instead of passing.
  if (!harness::AllocationCounter::Installed()) GTEST_SKIP() << "the sanitizer owns the allocator";
  GameObject::Create("Game")->AddComponent<GameFramework::Game>();
  GameObject::Create("CharacterManager")->AddComponent<Stepdash::CharacterManager>();
  GameObject* managers = GameObject::Create("TouchManagers");
  managers->AddComponent<RorOdoriz::TouchUsageManager>();
  managers->AddComponent<RorOdoriz::TouchControllerScheduler>();
  GameObject* touch = GameObject::Create("TouchSteering");
  auto* button = touch->AddComponent<RorOdoriz::Button>();
  auto* controller = touch->AddComponent<RorOdoriz::TouchButtonController>();
  controller->controlledButton = button;

  // The race's own racer parts, the figure left out.
  const engine::Template racer = engine::ComposeTemplate(
      "Racer",
      {scenes::RacerCharacterPart(scenes::kGroundLayer), scenes::HumanSteeringPart(controller)});
  GameObject* racerObject = engine::Instantiate(racer, nullptr, {}, engine::Quaternion::Identity());
  Stepdash::Character* character = racerObject->GetComponent<Stepdash::Character>();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<packages::virtual_camera::VirtualCameraBrain>();
  // The lambda captures the racer and the character by reference, so the rig has to be
  // instantiated while both locals are alive, and after the racer exists.
  engine::Template rig{"Play", [&](GameObject& root) {
                         auto* play = root.AddComponent<packages::virtual_camera::VirtualCamera>();
                         play->follow = racerObject->transform();
                         play->followDamping = 0.1f;
                         auto* orient = root.AddComponent<Stepdash::View_OrientTowardMovement>();
                         orient->virtualCamera = play;
                         orient->character = character;
                         root.AddComponent<Stepdash::ViewShaker>()->virtualCamera = play;
                       }};
  GameObject* playObject =
      engine::Instantiate(rig, nullptr, {0, 3, -6}, engine::Quaternion::Euler(25, 0, 0));
  auto* shaker = playObject->GetComponent<Stepdash::ViewShaker>();

  Frames(1);
  GameFramework::Game::Instance()->CallFirstLoadGame();
  GameFramework::Game::Instance()->GameStart();
  engine::VirtualFinger finger;
  finger.Down({200, 200});
  // The offsets repeat every 7 frames in x, from 0 to 72, and every 5 in y, from 0 to 80. The pair
  // repeats after 35 frames, so the 40 counted frames cover a whole cycle and the finger keeps
  // moving.
  auto steer = [&finger](int frames) {
    for (int i = 0; i < frames; ++i) {
      finger.Move(
          {200.0f + static_cast<float>(i % 7) * 12.0f, 200.0f + static_cast<float>(i % 5) * 20.0f});
      engine::Engine::Frame(0.02f);
    }
  };
  // Steering and shaking are each run before the count, so that buffers and other first-use
  // allocations are not charged to the steady state.
  steer(30);
  shaker->Shake(0.3f, 1.0f, 2.0f);
  steer(30);
  // These guard against an empty success: if the finger did not reach the button and the
  // character, idle frames could give a count of zero as well.
  ASSERT_TRUE(button->Pressed());
  ASSERT_TRUE(character->input->hasBeenUsed);

  harness::AllocationCounter::Start();
  // The shake is started again inside the counted span, so starting one must be free of
  // allocations too, not just its frames.
  shaker->Shake(0.3f, 1.0f, 2.0f);
  steer(40);
  harness::AllocationCounter::Stop();
  // The expectations stay outside the counted span, because the test framework may allocate for
  // its own use.
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u);
  // The last counted step has i = 39, which puts the finger at x = 200 + 4 * 12 = 248, away from
  // where it came down, so the stick must still be deflected.
  EXPECT_NE(character->input->stick.x, 0);
}

}  // namespace
