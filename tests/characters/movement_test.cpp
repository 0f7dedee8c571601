/*
 * Pins down the racer's steering rules: the start gate, forward and sideways speed, turn rates,
 * the wrong-way stop and its recovery ramp. Most tests set the ground, stick and heading by hand,
 * call `Move` with a fixed time step and read the result from the rigidbody's velocity and the
 * movement's fields. No physics step runs in between, so each expected value follows from the
 * number of calls. The tuning lives in the `CharacterManager`, which tests change before they move
 * the racer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/character_movement_step.h"
#include "characters_fixture.h"
#include "engine/math/quaternion.h"

namespace characters_test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Seconds per `Move` call; fifty calls make one second.
constexpr float kDt = 0.02f;

// Unit direction on the ground plane, where the vector's y holds world z: 0 gives (0, 1), straight
// along +z, and 90 gives (1, 0), along +x.
Vector2 Heading(float degreesRightOfZ) {
  const float r = degreesRightOfZ * 0.017453292f;
  return {std::sin(r), std::cos(r)};
}

// Inverse of `Heading`, but limited to -180 to 180: a heading turned on to 181.8 degrees reads as
// -178.2.
float HeadingDegrees(Vector2 d) { return std::atan2(d.x, d.y) * 57.29578f; }

/// The movement alone: a started play, the default tuning, a racer whose
/// sensor is switched off so each test sets the ground it stands on.
class MovementTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    game = MakeStartedGame();
    manager = MakeCharacterManager();
    racer = MakeRacer();
    racer.sensor->SetEnabled(false);
    // Bound to this first racer only; a test that replaces `racer` no longer counts starts.
    racer.movement->onMovementStart.Subscribe([this] { ++movementStarts; });
  }

  void OnGround(Vector2 pathTangent = {0, 1}) {
    racer.sensor->isInTheAir = false;
    racer.sensor->groundForwardVector = pathTangent;
  }
  // Sets the used flag along with the stick, since the start gate ignores a stick that is not
  // marked as used.
  void Go(Vector2 stick) {
    racer.input->stick = stick;
    racer.input->hasBeenUsed = true;
  }
  Vector3 Velocity() const { return racer.rigidbody->velocity(); }

  GameFramework::Game* game = nullptr;
  Stepdash::CharacterManager* manager = nullptr;
  TestRacer racer;
  int movementStarts = 0;
};

TEST_F(MovementTest, StartsHeadingTheWayTheRacerWasPlaced) {
  // A quarter turn about the y axis takes +z to +x, hence the expected heading (1, 0).
  TestRacer turned = MakeRacer({3, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
  EXPECT_NEAR(turned.movement->movementForwardDirection.x, 1, 1e-5f);
  EXPECT_NEAR(turned.movement->movementForwardDirection.y, 0, 1e-5f);
}

TEST_F(MovementTest, StartGateHoldsUntilTheGoSignalThenStartsOnce) {
  OnGround();
  racer.input->stick = {0, 1};
  // A velocity on all three axes shows that the gate clears the horizontal part and leaves the
  // vertical part, so a waiting racer can still fall.
  racer.rigidbody->SetVelocity({2, -1, 2});
  racer.movement->Move(kDt);
  EXPECT_EQ(Velocity(), Vector3(0, -1, 0));
  EXPECT_TRUE(racer.movement->waitingToGo);
  EXPECT_EQ(movementStarts, 0);

  racer.input->hasBeenUsed = true;
  racer.movement->Move(kDt);
  // The second call proves that the start event is not raised again once the gate is open.
  racer.movement->Move(kDt);
  EXPECT_FALSE(racer.movement->waitingToGo);
  EXPECT_EQ(movementStarts, 1);
  EXPECT_NEAR(Velocity().z, 6, 1e-4f);
}

// Uses the plain fixture because `MovementTest` starts the game in its set-up. The stick is marked
// as used, so only the unstarted game can be holding the gate.
TEST_F(RacersTest, NothingMovesBeforeTheGameStarts) {
  MakeGame()->CallFirstLoadGame();
  MakeCharacterManager();
  TestRacer idle = MakeRacer();
  idle.input->stick = {0, 1};
  idle.input->hasBeenUsed = true;
  idle.rigidbody->SetVelocity({1, 0, 1});
  Frames(3);
  EXPECT_TRUE(idle.movement->waitingToGo);
}

TEST_F(MovementTest, StraightRunAtFullForwardSpeed) {
  OnGround();
  Go({0, 1});
  for (int i = 0; i < 50; ++i) racer.movement->Move(kDt);
  EXPECT_NEAR(Velocity().x, 0, 1e-5f);
  EXPECT_NEAR(Velocity().z, 6, 1e-4f);
  EXPECT_NEAR(HeadingDegrees(racer.movement->movementForwardDirection), 0, 1e-4f);
}

TEST_F(MovementTest, FullRightStickTurnsAndSlidesRight) {
  OnGround();
  Go({1, 1});
  for (int i = 0; i < 50; ++i) racer.movement->Move(kDt);
  // 25 degrees per second for one second, to the right.
  EXPECT_NEAR(HeadingDegrees(racer.movement->movementForwardDirection), 25, 1e-2f);
  const Vector2 f = racer.movement->movementForwardDirection;
  // The forward direction turned a quarter to the right: (0, 1) becomes (1, 0).
  const Vector2 right{f.y, -f.x};
  // Full stick gives 6 forward and 3 sideways, both measured from the turned heading. At 25
  // degrees that is about 2.54 + 2.72 = 5.25 along x.
  EXPECT_NEAR(Velocity().x, f.x * 6 + right.x * 3, 1e-3f);
  EXPECT_NEAR(Velocity().z, f.y * 6 + right.y * 3, 1e-3f);
  EXPECT_FLOAT_EQ(racer.movement->debug_turnSpeed, 25);
}

// Turn rate and speed factor from the heading's angle to the path.
TEST_F(MovementTest, TurnRateByAngleFromPath) {
  struct Case {
    const char* what;
    float headingDegrees;
    bool proportional;
    bool inTheAir;
    float turnRate;
    float speedFactor;
  };
  // The proportional rate rises from 25 to 90 and is full by 60 degrees; 57.5 is the midpoint of
  // the two. Past 90 degrees the wrong-way rate climbs from 25 to 180 instead: at 100 degrees it
  // is 25 + 155 * 10 / 90, about 42.2. The wrong way also stops the racer, while in the air the
  // angle has no effect on either value.
  const Case cases[] = {
      {"on the path", 0, false, false, 25, 1},
      {"proportional at 22.5 degrees", 22.5f, true, false, 57.5f, 1},
      {"proportional at 60 degrees is full", 60, true, false, 90, 1},
      {"wrong way at 100 degrees", 100, false, false, 25 + 155 * (10.0f / 90), 0},
      {"wrong way at 180 degrees", 180, false, false, 180, 0},
      {"in the air, whatever the angle", 120, false, true, 25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new racer for each case, so the recovery ramp started by a wrong-way row cannot slow the
    // next one.
    racer = MakeRacer();
    racer.sensor->SetEnabled(false);
    racer.sensor->isInTheAir = c.inTheAir;
    racer.sensor->groundForwardVector = {0, 1};
    manager->turnProportionalToAngleFromPath = c.proportional;
    racer.movement->movementForwardDirection = Heading(c.headingDegrees);
    Go({0.5f, 1});
    racer.movement->Move(kDt);
    EXPECT_NEAR(racer.movement->debug_turnSpeed, c.turnRate, 1e-3f);
    // The heading turns by half the rate (half stick) for one step, to the right.
    EXPECT_NEAR(HeadingDegrees(racer.movement->movementForwardDirection),
                c.headingDegrees >= 180 ? -180 + 0.5f * c.turnRate * kDt
                                        : c.headingDegrees + 0.5f * c.turnRate * kDt,
                1e-3f);
    // Half stick slides at 1.5 beside the forward 6, so the speed is the root of 36 + 2.25, about
    // 6.18. Comparing the length keeps the check independent of the heading.
    EXPECT_NEAR(Vector2(Velocity().x, Velocity().z).magnitude(),
                c.speedFactor * std::sqrt(36 + 2.25f), 1e-3f);
  }
}

TEST_F(MovementTest, WrongWayStopsThenSpeedReturnsOverOneSecond) {
  OnGround();
  Go({0, 1});
  // The stick has no sideways part, so the heading stays where the test puts it, here 10 degrees
  // past the wrong-way limit.
  racer.movement->movementForwardDirection = Heading(100);
  racer.movement->Move(kDt);
  EXPECT_TRUE(racer.movement->leavingWrongWayTansitionInProgress);
  EXPECT_NEAR(Vector2(Velocity().x, Velocity().z).magnitude(), 0, 1e-5f);

  // The ramp's clock already counted the last wrong-way step.
  racer.movement->movementForwardDirection = Heading(80);
  for (int i = 1; i <= 49; ++i) {
    racer.movement->Move(kDt);
    // Speed grows linearly with the ramp's clock, which is one step ahead of `i`: the first call
    // gives 6 * 0.04 = 0.24 and the 49th reaches 6.
    const float expected = 6 * std::fmin(1.0f, (i + 1) * kDt);
    ASSERT_NEAR(Vector2(Velocity().x, Velocity().z).magnitude(), expected, 1e-3f) << "step " << i;
  }
  // Fifty steps of 0.02 s sum to a hair under one second in floats; the
  // next step ends the ramp at full speed.
  racer.movement->Move(kDt);
  EXPECT_FALSE(racer.movement->leavingWrongWayTansitionInProgress);
  EXPECT_NEAR(Vector2(Velocity().x, Velocity().z).magnitude(), 6, 1e-4f);
}

TEST_F(MovementTest, NoGroundTurnWithoutRotateOnPathButTurnsInTheAir) {
  manager->canRotateOnPath = false;
  OnGround();
  Go({1, 1});
  for (int i = 0; i < 10; ++i) racer.movement->Move(kDt);
  EXPECT_NEAR(HeadingDegrees(racer.movement->movementForwardDirection), 0, 1e-5f);
  // The switch only blocks turning on the ground. The same stick now turns the racer 25 degrees
  // per second for 0.2 s, which is 5 degrees.
  racer.sensor->isInTheAir = true;
  for (int i = 0; i < 10; ++i) racer.movement->Move(kDt);
  EXPECT_NEAR(HeadingDegrees(racer.movement->movementForwardDirection), 25 * 10 * kDt, 1e-3f);
}

TEST_F(MovementTest, SnapToPathTakesTheTangentUnnormalised) {
  manager->snapToPath = true;
  // This tangent is about 0.92 long on purpose. The velocity is 6 times the raw vector, (3.6,
  // 4.2), so a shorter tangent also means a slower racer; normalising it would change the speed.
  OnGround({0.6f, 0.7f});
  Go({0, 1});
  racer.movement->movementForwardDirection = Heading(-30);
  racer.movement->Move(kDt);
  EXPECT_EQ(racer.movement->movementForwardDirection, Vector2(0.6f, 0.7f));
  EXPECT_NEAR(Velocity().x, 3.6f, 1e-4f);
  EXPECT_NEAR(Velocity().z, 4.2f, 1e-4f);
}

TEST_F(MovementTest, SpeedScaleIsForwardOnlyAndExtraVelocityAddsAfterSteering) {
  OnGround();
  Go({1, 1});
  // Without turning, the heading stays on +z, so x holds only the sideways speed and z only the
  // forward speed plus the extra.
  manager->turnSpeed = 0;
  // Doubles the forward 6 to 12 but leaves the sideways 3 alone. The extra 1.5 is added afterwards
  // and is not doubled, giving 13.5, and the vertical -2 passes through untouched.
  racer.movement->forwardSpeedScale = 2;
  racer.movement->additionalVelocity3D = {0, 0, 1.5f};
  racer.rigidbody->SetVelocity({0, -2, 0});
  racer.movement->Move(kDt);
  EXPECT_NEAR(Velocity().x, 3, 1e-4f);
  EXPECT_NEAR(Velocity().z, 12 + 1.5f, 1e-4f);
  EXPECT_NEAR(Velocity().y, -2, 1e-5f);
}

// The bot's look-ahead runs the movement's step function on its own copy of
// the state: whatever `Move` reads from the racer and writes back must be
// exactly that step, in every branch of the rules.
TEST_F(MovementTest, MoveIsOneStepOfTheSharedRulesOnTheRacersOwnState) {
  struct Case {
    const char* what;
    bool inTheAir;
    float pathDegrees;
    float headingDegrees;
    Vector2 stick;
    float speedScale;
    bool leaving;
    float leaveTime;
    bool snap;
    bool proportional;
  };
  const Case cases[] = {
      {"in the air, boosted", true, 0, 20, {0.6f, 0.9f}, 1.5f, false, 0, false, false},
      {"on the ground, turning by the angle", false, 15, -10, {-0.8f, 1}, 1, false, 0, false, true},
      {"snapped to a bent path", false, 17, 3, {0.4f, 0.7f}, 1, false, 0, true, true},
      {"pointing the wrong way", false, 0, 130, {0.5f, 1}, 1, false, 0, false, false},
      {"halfway back to speed", false, 5, 0, {0.2f, 1}, 2, true, 0.48f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager->snapToPath = c.snap;
    manager->turnProportionalToAngleFromPath = c.proportional;
    racer.sensor->isInTheAir = c.inTheAir;
    racer.sensor->groundForwardVector = Heading(c.pathDegrees);
    Go(c.stick);
    Stepdash::Character_Movement& movement = *racer.movement;
    // The racer is shared by all the cases, so each one must write every state field, or the
    // result of the previous `Move` would leak in.
    movement.movementForwardDirection = Heading(c.headingDegrees);
    movement.forwardSpeedScale = c.speedScale;
    movement.leavingWrongWayTansitionInProgress = c.leaving;
    movement.leaveWrongWayTransitionTime = c.leaveTime;

    Stepdash::MovementStepInput in;
    in.stick = c.stick;
    in.forwardSpeedScale = c.speedScale;
    in.inTheAir = c.inTheAir;
    in.pathForward = Heading(c.pathDegrees);
    in.dt = kDt;
    // Computed from the case's own values before `Move` runs, because `Move` overwrites the
    // racer's state.
    const Stepdash::MovementStepResult expected =
        Stepdash::StepMovement(*manager, {Heading(c.headingDegrees), c.leaving, c.leaveTime}, in);
    movement.Move(kDt);

    // Exact equality is intended here and below: the same step on the same floats must give the
    // same bits, and a tolerance would hide small drift between the bot's prediction and the real
    // racer.
    EXPECT_EQ(Vector2(Velocity().x, Velocity().z), expected.velocity);
    EXPECT_EQ(movement.movementForwardDirection, expected.state.forwardDirection);
    EXPECT_EQ(movement.movementLeftRightDirection, expected.leftRightDirection);
    EXPECT_EQ(movement.leavingWrongWayTansitionInProgress,
              expected.state.leavingWrongWayTransitionInProgress);
    EXPECT_EQ(movement.leaveWrongWayTransitionTime, expected.state.leaveWrongWayTransitionTime);
    EXPECT_EQ(movement.debug_turnSpeed, expected.turnSpeed);
  }
}

TEST_F(MovementTest, StopsSteeringWhenDeadOrFinished) {
  OnGround();
  Go({0, 1});
  racer.movement->Move(kDt);
  racer.character->NotifyReachLevelEnd();
  // A velocity that steering would replace with 6 along +z. It must survive unchanged, so a
  // finished racer is left to the physics and not braked.
  racer.rigidbody->SetVelocity({1, 0, 0});
  racer.movement->Move(kDt);
  EXPECT_EQ(Velocity(), Vector3(1, 0, 0));

  // Needs a fresh racer, since the fixture's one has already passed its start gate. Death must be
  // checked before the gate: even with the stick used, the gate stays closed.
  TestRacer dead = MakeRacer();
  dead.input->hasBeenUsed = true;
  dead.character->Kill();
  dead.movement->Move(kDt);
  EXPECT_TRUE(dead.movement->waitingToGo);
}

TEST_F(MovementTest, StickIsClearedOnLoadAndOnContinue) {
  Go({1, 1});
  // Only the stick is cleared. The used flag stays set, so a continued racer does not have to give
  // the go signal again.
  racer.input->OnContinue();
  EXPECT_EQ(racer.input->Stick(), Vector2::zero());
  EXPECT_TRUE(racer.input->HasBeenUsed());

  Go({-1, 0.5f});
  game->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  // Nothing calls the input directly this time; the game's restart has to reach it and clear the
  // stick.
  game->Restart();
  EXPECT_EQ(racer.input->Stick(), Vector2::zero());
}

}  // namespace
}  // namespace characters_test
