/*
 * Drives one human racer with a virtual finger and checks how finger travel in pixels becomes the
 * stick the character reads. The touch reaches HumanPlayer through the controller and its button;
 * HumanPlayer measures the travel from an origin that can move, shapes it into an output and hands
 * that to Character_Input. Tests press, run a frame and then drag, so the origin is placed before
 * any travel counts. They set the ground sensor's state by hand to choose between ground and air
 * rules, and call UpdateStick directly where the result depends on the frame's length.
 */
#include "racers/human_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_manager.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/headless_input_host.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "game_flow/game.h"
#include "scenes/race_step_physics.h"
#include "scenes/racer_assembly.h"
#include "standings/player.h"
#include "support/engine_fixture.h"
#include "touch_input/button.h"
#include "touch_input/touch_button_controller.h"

namespace {

using engine::Vector2;
using Stepdash::HumanPlayer;

// A full stick at 326 dpi, no render scaling and 1 cm: 326 / 2.54 pixels.
constexpr float kFullStick326 = 326.0f / 2.54f;

/// One human racer with its touch controller in a started play. The ground
/// sensor is switched off so each test says itself whether the racer is in
/// the air and which step it last walked on.
class HumanPlayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The engine is given only a pointer to this fixture's host, so TearDown has to take it back
    // before the fixture is destroyed.
    engine::Engine::SetHost(&host_);
    engine::GameObject::Create("Game")->AddComponent<GameFramework::Game>();
    tuning =
        engine::GameObject::Create("CharacterManager")->AddComponent<Stepdash::CharacterManager>();
    engine::GameObject* touch = engine::GameObject::Create("TouchSteering");
    button = touch->AddComponent<RorOdoriz::Button>();
    controller = touch->AddComponent<RorOdoriz::TouchButtonController>();
    controller->controlledButton = button;

    // The race's own racer parts, the figure left out: the body has nothing
    // to move, so only the stick is watched.
    const engine::Template racer = engine::ComposeTemplate(
        "Racer",
        {scenes::RacerCharacterPart(scenes::kGroundLayer), scenes::HumanSteeringPart(controller)});
    engine::GameObject* root =
        engine::Instantiate(racer, nullptr, {}, engine::Quaternion::Identity());
    character = root->GetComponent<Stepdash::Character>();
    input = root->GetComponent<Stepdash::Character_Input>();
    sensor = root->GetComponent<Stepdash::CharacterBody_GroundSensor>();
    human = root->GetComponent<HumanPlayer>();
    // Switched off before the flag is written, so that no sensor update can overwrite what a test
    // sets.
    sensor->SetEnabled(false);
    SetInTheAir(false);
    Frames(1);
    GameFramework::Game::Instance()->CallFirstLoadGame();
    GameFramework::Game::Instance()->GameStart();
  }
  void TearDown() override {
    engine::Engine::SetHost(nullptr);
    EngineTest::TearDown();
  }

  void SetInTheAir(bool inTheAir) { sensor->isInTheAir = inTheAir; }

  /// Finger down at `at`, one frame, then moved by `offset`, one frame.
  void TouchAndDrag(Vector2 at, Vector2 offset) {
    // The frame between press and move lets the press be seen at `at` with no travel. Without it
    // the origin could be taken from the moved position and the drag would be lost.
    finger.Down(at);
    Frames(1);
    finger.Move(at + offset);
    Frames(1);
  }

  engine::HeadlessInputHost host_;
  engine::VirtualFinger finger;
  Stepdash::CharacterManager* tuning = nullptr;
  RorOdoriz::Button* button = nullptr;
  RorOdoriz::TouchButtonController* controller = nullptr;
  Stepdash::Character* character = nullptr;
  Stepdash::Character_Input* input = nullptr;
  Stepdash::CharacterBody_GroundSensor* sensor = nullptr;
  HumanPlayer* human = nullptr;
};

TEST_F(HumanPlayerTest, TheStickIsMeasuredInCentimetresOfFingerTravel) {
  struct Case {
    float dpi;
    Vector2 offset;
    Vector2 stickInput;
    Vector2 stickOutput;
  };
  const Case cases[] = {
      {326, {64, 0}, {0.49865f, 0}, {0.49865f, 0}},
      // An unknown density reads as the default 326.
      {0, {64, 0}, {0.49865f, 0}, {0.49865f, 0}},
      {0, {0, -64}, {0, -0.49865f}, {0, -0.49865f}},
      {163, {64, 0}, {0.9973f, 0}, {0.9973f, 0}},
      // Past a full stick the input grows, the output stops at length 1.
      {326, {200, 0}, {1.5583f, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.offset.x << "," << c.offset.y);
    engine::Screen::SetDpiOverride(c.dpi);
    TouchAndDrag({200, 300}, c.offset);
    EXPECT_NEAR(human->stickInput.x, c.stickInput.x, 1e-3);
    EXPECT_NEAR(human->stickInput.y, c.stickInput.y, 1e-3);
    EXPECT_NEAR(human->stickOutput.x, c.stickOutput.x, 1e-3);
    EXPECT_NEAR(human->stickOutput.y, c.stickOutput.y, 1e-3);
    // The character receives the limited output, not the raw input.
    EXPECT_NEAR(input->stick.x, c.stickOutput.x, 1e-3);
    // The factor of one half is for the 163 case; a density of 0 must report 326 like the first
    // row.
    EXPECT_FLOAT_EQ(human->debug_dpi, 326.0f * (c.dpi == 163 ? 0.5f : 1.0f));
    finger.Up();
    // Frames with the finger up let the release be noticed, so the next case begins with a new
    // touch and a new origin.
    Frames(2);
  }
}

TEST_F(HumanPlayerTest, TheFirstTouchIsTheGoSignalAndPlacesTheOrigin) {
  // Frames without a finger must not count as use; only the press below may raise the flags.
  Frames(2);
  EXPECT_FALSE(human->HasBeenUsed());
  EXPECT_FALSE(input->hasBeenUsed);
  int downs = 0;
  engine::Subscription counted(HumanPlayer::onDown, [&downs] { ++downs; });
  finger.Down({120, 340});
  Frames(1);
  EXPECT_TRUE(human->HasBeenUsed());
  EXPECT_TRUE(input->hasBeenUsed);
  EXPECT_EQ(human->startStickOffset, (Vector2{120, 340}));
  EXPECT_EQ(downs, 1);
}

// The finger ends at x 300, 200 pixels from the press and past the 128.35 of a full stick, so the
// origin is pulled up to 171.65.
TEST_F(HumanPlayerTest, InTheAirTheOriginFollowsTheFingerAtAFullStick) {
  engine::Screen::SetDpiOverride(326);
  SetInTheAir(true);
  TouchAndDrag({100, 300}, {200, 0});
  EXPECT_NEAR(human->startStickOffset.x, 300 - kFullStick326, 1e-2);
  EXPECT_NEAR(human->startStickOffset.y, 300, 1e-3);
  // Coming back 10 pixels already shortens the stick.
  finger.Move({290, 300});
  Frames(1);
  // With the origin at 171.65 a finger at 290 is 118.35 pixels away, a stick of 0.922. Had the
  // origin stayed at 100, the stick would still be past full at 1.48 and the move back would not
  // be felt.
  EXPECT_NEAR(human->stickInput.magnitude(), (kFullStick326 - 10) / kFullStick326, 1e-3);
}

// On the ground the origin follows only a finger that moves up the screen: from y 200 to 500 it is
// pulled to 371.65. Equal drags sideways or down leave it where the press put it, so those inputs
// can grow past a full stick.
TEST_F(HumanPlayerTest, OnTheGroundOnlyForwardTravelIsAbsorbed) {
  engine::Screen::SetDpiOverride(326);
  TouchAndDrag({100, 200}, {0, 300});
  EXPECT_NEAR(human->startStickOffset.y, 500 - kFullStick326, 1e-2);
  EXPECT_NEAR(human->startStickOffset.x, 100, 1e-3);
  finger.Up();
  Frames(2);
  TouchAndDrag({100, 200}, {300, 0});
  EXPECT_EQ(human->startStickOffset, (Vector2{100, 200}));
  TouchAndDrag({100, 200}, {0, -300});
  EXPECT_EQ(human->startStickOffset, (Vector2{100, 200}))
      << "backward travel is never absorbed either";
}

TEST_F(HumanPlayerTest, TheMinimumStickKeepsTheLastDirectionWithAndWithoutAFinger) {
  engine::Screen::SetDpiOverride(326);
  // A stick shorter than this is lengthened to it along the last direction, so the racer goes on
  // moving with no finger down.
  human->minStickValue = 0.2f;
  TouchAndDrag({100, 200}, {64, 0});
  EXPECT_NEAR(human->stickOutput.x, 0.49865f, 1e-3);
  finger.Move({100, 200});
  // This frame sees the finger back at its origin, with no travel and so no direction of its own;
  // the rightward one has to be remembered from the drag.
  Frames(1);
  finger.Up();
  Frames(2);
  EXPECT_NEAR(human->stickOutput.x, 0.2f, 1e-5);
  EXPECT_NEAR(input->stick.x, 0.2f, 1e-5) << "the character keeps the direction at the minimum";
  EXPECT_FLOAT_EQ(human->stickValue, 0.2f);
  // A finger put down where it went down before starts at the minimum.
  finger.Down({100, 200});
  Frames(2);
  // The finger has not travelled, yet the input already reads 0.2 to the right, so the new touch
  // continues from the held stick instead of dropping to zero.
  EXPECT_NEAR(human->stickInput.x, 0.2f, 1e-3);
  EXPECT_NEAR(human->stickInput.y, 0, 1e-3);
}

TEST_F(HumanPlayerTest, TheAbsoluteFormAsksForTheSpeedThatReachesTheTargetThisFrame) {
  engine::Screen::SetDpiOverride(326);
  tuning->moveLeftRight_Absolute = true;
  tuning->moveLeftRightAbsoluteMovementScale = 1;
  tuning->moveLeftRightAbsoluteMovementMaxSpeed = 10;
  tuning->moveLeftRightSpeed = 5;
  auto* step = engine::GameObject::Create("Step")->AddComponent<Stepdash::Step>();
  // The last walked step supplies the path from which the sideways distance is measured.
  sensor->lastWalkedStep = step;
  // The racer stands on the path (its body reads the origin); the reference
  // is taken at the touch-down with the stick at 0.
  TouchAndDrag({100, 200}, {0.1f * kFullStick326, 0.5f * kFullStick326});
  EXPECT_NEAR(human->startLateralDistanceFromPath, 0, 1e-6);
  // Called directly so that the time is exactly 0.02; the expected value changes with it.
  human->UpdateStick(0.02f);
  EXPECT_NEAR(human->stickOutput.x, 1.0f, 1e-3);
  EXPECT_NEAR(human->stickOutput.y, 0.5f, 1e-3);
  // A frame of no time keeps the last sideways value instead of dividing by zero.
  human->UpdateStick(0);
  EXPECT_TRUE(std::isfinite(input->stick.x));
  EXPECT_NEAR(input->stick.x, 1.0f, 1e-3);
  // Pulling back gives no backward input.
  finger.Move(Vector2{100, 200} + Vector2{0.1f * kFullStick326, -0.5f * kFullStick326});
  Frames(1);
  // The finger is now half a stick below its origin, and the negative value is cut to 0.
  EXPECT_FLOAT_EQ(human->stickOutput.y, 0);
  // In the air the relative form takes over.
  SetInTheAir(true);
  human->UpdateStick(0.02f);
  // The output is the plain finger travel of 0.1 again, with no division by time.
  EXPECT_NEAR(human->stickOutput.x, 0.1f, 1e-3);
}

// The reference is a pair taken at one moment: the distance from the path and the sideways stick
// value. The press takes it with the racer 0.75 to the right of the step and the stick at 0; the
// landing takes it again with the racer 0.5 to the left and the stick at 0.3.
TEST_F(HumanPlayerTest, ALandingTakesANewLateralReference) {
  engine::Screen::SetDpiOverride(326);
  auto* step = engine::GameObject::Create("Step")->AddComponent<Stepdash::Step>();
  step->transform()->SetPosition({-0.75f, 0, 0});
  sensor->lastWalkedStep = step;
  TouchAndDrag({100, 200}, {0.3f * kFullStick326, 0});
  EXPECT_NEAR(human->startLateralDistanceFromPath, 0.75f, 1e-4);
  EXPECT_NEAR(human->startLateralDistanceFromPath_startStickValueX, 0, 1e-6);
  step->transform()->SetPosition({0.5f, 0, 0});
  // The third argument tells a landing from an ordinary step change. The event is raised by hand
  // because the sensor is switched off.
  sensor->onChangeStep.Raise(nullptr, step, false, false);
  EXPECT_NEAR(human->startLateralDistanceFromPath, 0.75f, 1e-4)
      << "a step change on the ground is no landing";
  sensor->onChangeStep.Raise(nullptr, step, true, false);
  EXPECT_NEAR(human->startLateralDistanceFromPath, -0.5f, 1e-4);
  EXPECT_NEAR(human->startLateralDistanceFromPath_startStickValueX, 0.3f, 1e-3);
}

TEST_F(HumanPlayerTest, ClearingWaitsForANewTouch) {
  engine::Screen::SetDpiOverride(326);
  TouchAndDrag({100, 200}, {64, 0});
  ASSERT_TRUE(input->hasBeenUsed);
  // Clears the use flag, the stick and the button together, although the finger is still on the
  // screen.
  human->OnContinue();
  EXPECT_FALSE(input->hasBeenUsed);
  EXPECT_EQ(input->stick, (Vector2{0, 0}));
  EXPECT_FALSE(button->Pressed());
  finger.Move({200, 200});
  // The finger moves on during these frames; neither the move nor the continued contact may bring
  // the stick back.
  Frames(3);
  EXPECT_FALSE(human->HasBeenUsed()) << "the finger still down is no new touch";
  EXPECT_EQ(input->stick, (Vector2{0, 0}));
  finger.Up();
  // The release has to be seen before the next press can count as a new touch.
  Frames(2);
  finger.Down({100, 200});
  Frames(1);
  EXPECT_TRUE(input->hasBeenUsed);
}

// The position is given as x and z. With the path heading along +x, right is towards -z, so z -2
// is 2 to the right and z 1 is 1 to the left. The 5 in the second point lies along the path and
// adds nothing.
TEST_F(HumanPlayerTest, LateralDistanceIsPositiveToTheRightLookingDownTheStairs) {
  auto* step = engine::GameObject::Create("Step")->AddComponent<Stepdash::Step>();
  step->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // the path heads +x
  EXPECT_NEAR(HumanPlayer::LateralDistanceFromPath(*step, {0, -2}), 2, 1e-5);
  EXPECT_NEAR(HumanPlayer::LateralDistanceFromPath(*step, {5, 1}), -1, 1e-5);
}

}  // namespace
