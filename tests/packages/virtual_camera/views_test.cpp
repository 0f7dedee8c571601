/*
 * Checks the components that steer the cameras: turning with the racer, following a new main
 * player, switching views by game phase, shaking, and copying a pose. The fixture makes the Game,
 * a play camera pitched by 30 degrees and the component that turns it. Components that need
 * references are mostly built through a Template, whose function links them before Instantiate
 * returns. Tests then call the Game's phase methods or raise the players' events directly. Some
 * effects are expected inside that call, while the smoothed yaw and the shake timer need Frames to
 * advance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_model.h"
#include "characters/character_model_instantiator.h"
#include "characters/character_movement.h"
#include "characters/follow_player.h"
#include "characters/view_copy_position_and_rotation_on_enable.h"
#include "characters/view_orient_toward_movement.h"
#include "characters/view_set_main_player_as_camera_target.h"
#include "characters/view_shake_manager.h"
#include "characters/view_shaker.h"
#include "characters/view_virtual_camera_activator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"
#include "packages/virtual_camera/virtual_camera.h"
#include "presentation/activator.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using packages::virtual_camera::VirtualCamera;

/// A racer reduced to what the views read: its heading, its body and its figure's root body.
struct ViewRacer {
  Stepdash::Player* player = nullptr;
  Stepdash::Character* character = nullptr;
  Stepdash::Character_Movement* movement = nullptr;
  // The transform of the model's rigidbodyRoot, which is what the cameras are expected to follow
  // or look at.
  engine::Transform* hips = nullptr;
};

// Builds a racer whose player, character, movement and model refer to each other as the views
// expect. The template's function fills r by reference, so the pointers are valid once Instantiate
// has run it; the template is local and must not outlive r.
ViewRacer AddRacer(const char* name, Vector2 heading) {
  ViewRacer r;
  engine::Template racer{
      name, [&r, heading](engine::GameObject& root) {
        r.player = root.AddComponent<Stepdash::Player>();
        r.character = root.AddComponent<Stepdash::Character>();
        r.movement = root.AddComponent<Stepdash::Character_Movement>();
        auto* instantiator = root.AddComponent<Stepdash::CharacterModelInstantiator>();
        engine::GameObject* figure = engine::GameObject::Create("Figure", root.transform());
        auto* model = figure->AddComponent<Stepdash::CharacterModel>();
        engine::GameObject* hips = engine::GameObject::Create("Hips", figure->transform());
        model->rigidbodyRoot = hips->AddComponent<engine::Rigidbody>();
        r.hips = hips->transform();
        r.player->character = r.character;
        r.character->player = r.player;
        r.character->movement = r.movement;
        r.character->model = model;
        r.character->modelInstantiator = instantiator;
        r.movement->character = r.character;
        (void)heading;
      }};
  engine::Instantiate(racer, nullptr, {}, engine::Quaternion::Identity());
  // Written straight to the component, and the views are expected to read it with no frame in
  // between: {1, 0} shows as yaw 90 as soon as that racer becomes the target.
  r.movement->movementForwardDirection = heading;
  return r;
}

class ViewsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game = engine::GameObject::Create("Game")->AddComponent<GameFramework::Game>();
    engine::GameObject* cameraObject = engine::GameObject::Create("PlayVirtualCamera");
    // The pitch has to be set before the orient component is made, because that component is
    // expected to take its initialPitch of 30 from the camera's pose.
    cameraObject->transform()->SetRotation(engine::Quaternion::Euler(30, 0, 0));
    play = cameraObject->AddComponent<VirtualCamera>();
    engine::Template orientTemplate{"Orient", [this](engine::GameObject& root) {
                                      orient =
                                          root.AddComponent<Stepdash::View_OrientTowardMovement>();
                                      orient->virtualCamera = play;
                                    }};
    engine::Instantiate(orientTemplate, nullptr, {}, engine::Quaternion::Identity());
  }

  // The yaw of the camera's transform, as opposed to orient->currentYaw, which runs one step ahead
  // of it while the camera turns.
  float Yaw() const { return play->transform()->eulerAngles().y; }

  GameFramework::Game* game = nullptr;
  VirtualCamera* play = nullptr;
  Stepdash::View_OrientTowardMovement* orient = nullptr;
};

TEST_F(ViewsTest, TheYawIsTheCompassHeadingOfTheMovement) {
  struct Case {
    Vector2 direction;
    float yaw;
  };
  // The angle is measured from +y towards +x in degrees, so {1, 0} gives 90 and {-1, 0} gives -90,
  // not 270. {1, 1} is not of unit length and still gives 45.
  const Case cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, -90}, {{1, 1}, 45}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Stepdash::View_OrientTowardMovement::YawOf(c.direction), c.yaw, 1e-3)
        << c.direction.x << "," << c.direction.y;
  }
}

TEST_F(ViewsTest, ThePlayCameraTurnsWithTheRacerAndSettlesWithinHalfASecond) {
  EXPECT_NEAR(orient->initialPitch, 30, 1e-3);
  ViewRacer racer = AddRacer("Racer", {0, 1});
  // Taking a target sets the yaw at once; smoothing applies only to later changes of heading.
  orient->ChangeTargetCharacter(racer.character);
  EXPECT_NEAR(Yaw(), 0, 1e-3);
  Frames(1);
  game->CallFirstLoadGame();
  // The camera is expected to turn only during play, so the game starts before the heading
  // changes. The same kind of change after GameOver below has no effect.
  game->GameStart();
  racer.movement->movementForwardDirection = {1, 0};
  Frames(1);
  EXPECT_GT(orient->currentYaw, 0.5f) << "smoothed, not a jump";
  EXPECT_LT(orient->currentYaw, 45);
  // Drawn a step behind, as the racer's interpolated pose is.
  EXPECT_NEAR(Yaw(), 0, 1e-3);
  // Kept because the next frame moves currentYaw on, while the transform only then reaches this
  // value.
  const float firstStepYaw = orient->currentYaw;
  Frames(1);
  EXPECT_NEAR(Yaw(), firstStepYaw, 1e-2);
  // With the two frames above this makes 26 steps of 0.02 s, or 0.52 s, by which time the yaw must
  // be within 1 degree of 90.
  Frames(24);  // 0.5 s of fixed steps
  EXPECT_NEAR(orient->currentYaw, 90, 1);
  EXPECT_NEAR(play->transform()->eulerAngles().x, 30, 1e-2) << "the pitch stays as placed";

  // The camera keeps its last heading once the play is over.
  game->GameOver();
  // This heading would be yaw 180, so a yaw that stays near 90 shows that the turning has stopped.
  racer.movement->movementForwardDirection = {0, -1};
  Frames(10);
  EXPECT_NEAR(orient->currentYaw, 90, 1);
}

TEST_F(ViewsTest, ANewMainPlayerTurnsTheCameraAtOnceAndIsFollowed) {
  auto* views = engine::GameObject::Create("Views");
  auto* target = views->AddComponent<Stepdash::View_SetMainPlayerAsCameraTarget>();
  target->virtualCamera = play;
  target->orientTowardMovement = orient;
  VirtualCamera* watcher = engine::GameObject::Create("Watcher")->AddComponent<VirtualCamera>();
  target->lookAtVirtualCameras.push_back(watcher);
  auto* rig = engine::GameObject::Create("Rig")->AddComponent<Stepdash::FollowPlayer>();
  target->followPlayers.push_back(rig);

  ViewRacer first = AddRacer("First", {1, 0});
  // The event is raised directly and no frame follows, so the yaw, both cameras and the rig must
  // all be updated by the time Raise returns.
  Stepdash::PlayerManager::onSetMainPlayer.Raise(first.player);
  EXPECT_NEAR(orient->currentYaw, 90, 1e-3);
  EXPECT_EQ(play->follow.Get(), first.hips);
  EXPECT_EQ(watcher->lookAt.Get(), first.hips);
  EXPECT_EQ(rig->player.Get(), first.player);

  ViewRacer second = AddRacer("Second", {0, -1});
  Stepdash::PlayerManager::onSetMainPlayer.Raise(second.player);
  // 180 and -180 are the same heading, so the sign is dropped before comparing.
  EXPECT_NEAR(std::fabs(orient->currentYaw), 180, 1e-3);
  EXPECT_EQ(play->follow.Get(), second.hips);
  EXPECT_EQ(target->targetPlayer.Get(), second.player);

  // A new figure of the target is followed too.
  engine::GameObject* newHips = engine::GameObject::Create("NewHips", second.hips->parent());
  // The new root goes into the model before the event is raised, because the listener is expected
  // to take the follow target from the model at that moment.
  second.character->model->rigidbodyRoot = newHips->AddComponent<engine::Rigidbody>();
  second.character->modelInstantiator->afterCharacterModelSetup.Raise(
      second.character->model.Get());
  EXPECT_EQ(play->follow.Get(), newHips->transform());
  // The old target's figure is no longer listened to.
  first.character->modelInstantiator->afterCharacterModelSetup.Raise(first.character->model.Get());
  // A listener left on the first racer would have put first.hips here, so the unchanged target
  // shows that the switch to the second player ended the old subscription.
  EXPECT_EQ(play->follow.Get(), newHips->transform());
}

TEST_F(ViewsTest, ThePhaseSelectsTheView) {
  auto* views = engine::GameObject::Create("Views");
  engine::GameObject* cameras[3];
  for (int i = 0; i < 3; ++i) cameras[i] = engine::GameObject::Create("View");
  Stepdash::View_VirtualCameraActivator* switcher = nullptr;
  engine::Template viewsTemplate{"Switch", [&](engine::GameObject& root) {
                                   auto* activator = root.AddComponent<Stepdash::Activator>();
                                   // One group for each view, with one camera in each. Group 0 is
                                   // expected after the first load and after OnContinue, group 1
                                   // when the level is completed and group 2 when the game is
                                   // over.
                                   activator->activationGroups.resize(3);
                                   for (int i = 0; i < 3; ++i)
                                     activator->activationGroups[i].objects.push_back(cameras[i]);
                                   switcher =
                                       root.AddComponent<Stepdash::View_VirtualCameraActivator>();
                                   switcher->activator = activator;
                                 }};
  engine::Instantiate(viewsTemplate, views->transform(), {}, engine::Quaternion::Identity());
  // Character i tells whether cameras[i] is active, so "001" means that only the third is on. The
  // whole string is compared, so a view left on by mistake fails too.
  auto active = [&cameras] {
    std::string out;
    for (engine::GameObject* c : cameras) out += c->activeSelf() ? '1' : '0';
    return out;
  };
  Frames(1);
  game->CallFirstLoadGame();
  EXPECT_EQ(active(), "100");
  game->GameStart();
  game->GameOver();
  EXPECT_EQ(active(), "001");
  // The way back from the game-over view is this direct call; no phase method of the Game is
  // needed for it.
  switcher->OnContinue();
  EXPECT_EQ(active(), "100");
  game->LevelCompleted();
  EXPECT_EQ(active(), "010");
}

TEST_F(ViewsTest, AWeakerShakeIsIgnoredDuringAStrongerOne) {
  engine::Template shakerTemplate{"Shaker", [this](engine::GameObject& root) {
                                    root.AddComponent<Stepdash::ViewShaker>()->virtualCamera = play;
                                  }};
  auto* shaker = engine::Instantiate(shakerTemplate, nullptr, {}, engine::Quaternion::Identity())
                     ->GetComponent<Stepdash::ViewShaker>();
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 0) << "still until asked";
  auto* manager = engine::GameObject::Create("Shakes")->AddComponent<Stepdash::ViewShakeManager>();
  manager->shakers.push_back(shaker);

  // The values are duration, amplitude and frequency, in the same order as in the overload that
  // takes three floats. The leading 0 is the index into the manager's shakers.
  manager->Shake(0, Stepdash::ViewShakeParameters{1.0f, 1.0f, 2.0f});
  EXPECT_TRUE(shaker->IsShaking());
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 1);
  EXPECT_FLOAT_EQ(play->noise.frequencyGain, 2);
  Frames(10);
  manager->Shake(0, 5.0f, 0.5f, 9.0f);
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 1) << "a weaker shake is ignored";
  // Ten frames of 0.02 s have used 0.2 of the first shake's 1.0 s. The ignored request asked for 5
  // s, so it must not have touched the timer either.
  EXPECT_NEAR(shaker->timeRemaining, 0.8f, 1e-3);
  manager->Shake(0, 0.1f, 1.0f, 3.0f);
  EXPECT_FLOAT_EQ(shaker->timeRemaining, 0.1f)
      << "an equal one restarts with its own, shorter, duration";
  EXPECT_FLOAT_EQ(play->noise.frequencyGain, 3);
  // 0.1 s is five steps of 0.02 s; the sixth leaves room for rounding in the countdown.
  Frames(6);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 0);
  // Once the shake is over, its amplitude of 1 no longer counts, so even 0.2 is accepted.
  manager->Shake(0, 1.0f, 0.2f, 1.0f);
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 0.2f) << "after the end any shake goes";

  engine::ScopedLogCapture capture;
  // The manager holds one shaker, at index 0, so 3 is out of range and is expected to end in a log
  // message.
  manager->Shake(3, 1.0f, 1.0f, 1.0f);
  EXPECT_TRUE(capture.Contains("ViewShakeManager : Shake : no shaker 3"));
}

TEST_F(ViewsTest, FollowersAndCopiersPlaceTheEndViews) {
  engine::GameObject* master = engine::GameObject::Create("Master");
  master->transform()->SetPositionAndRotation({1, 2, 3}, engine::Quaternion::Euler(10, 20, 0));
  engine::GameObject* slave = engine::GameObject::Create("Slave");
  // The copy happens on enabling, so the object sleeps until master and slave are set. Enabled
  // earlier, the component would run without them.
  slave->SetActive(false);
  auto* copier = slave->AddComponent<Stepdash::View_CopyPositionAndRotationOnEnable>();
  copier->master = master->transform();
  copier->slave = slave->transform();
  engine::GameObject* turned = engine::GameObject::Create("Turned");
  turned->SetActive(false);
  auto* rotationCopier = turned->AddComponent<Stepdash::View_CopyRotationOnEnable>();
  rotationCopier->master = master->transform();
  rotationCopier->slave = turned->transform();
  slave->SetActive(true);
  turned->SetActive(true);
  EXPECT_NEAR((slave->transform()->position() - Vector3{1, 2, 3}).magnitude(), 0, 1e-4);
  // Compared by the angle between them, because a quaternion and its negative describe the same
  // rotation and a comparison by component could fail.
  EXPECT_NEAR(
      engine::Quaternion::Angle(slave->transform()->rotation(), master->transform()->rotation()), 0,
      1e-2);
  // The master stands at {1, 2, 3}, so a position still at the origin shows that this component
  // copies the rotation alone.
  EXPECT_NEAR(turned->transform()->position().magnitude(), 0, 1e-6);
  EXPECT_NEAR(
      engine::Quaternion::Angle(turned->transform()->rotation(), master->transform()->rotation()),
      0, 1e-2);
}

}  // namespace
