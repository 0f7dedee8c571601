#include "racers/ia_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "characters/characters_fixture.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "racers/ia_manager.h"
#include "racers/ia_player_random_color.h"
#include "racers/rubber_banding_manager.h"

namespace racers_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;
using characters_test::TestRacer;
using engine::Vector2;
using engine::Vector3;
using Stepdash::IAPlayer;
using State = Stepdash::IAPlayer::State;

struct Opponent {
  TestRacer racer;
  IAPlayer* ia = nullptr;
};

/// A started play on a staircase that runs straight for 20 steps and then
/// bends right, with the opponents' tuning, the rubber banding and the
/// movement tuning; opponents are built like the race's.
class IAPlayerTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    game = MakeStartedGame();
    MakeCharacterManager();
    spawner = MakeCourse({{20, 0}, {40, 6}});
    stairs = Stepdash::Stairs::Instance();
    links = stairs->gameObject()->AddComponent<Stepdash::Stairs_JumpLinks>();
    stairs->stairs_JumpLinks = links;
    manager = engine::GameObject::Create("IAManager")->AddComponent<Stepdash::IAManager>();
    banding = engine::GameObject::Create("RubberBandingManager")
                  ->AddComponent<Stepdash::RubberBandingManager>();
  }

  static Opponent MakeOpponent(const Vector3& position) {
    engine::GameObject* root = engine::GameObject::Create("IAPlayer");
    root->SetActive(false);
    Opponent o;
    o.racer = BuildTestRacer(*root);
    o.ia = root->AddComponent<IAPlayer>();
    o.ia->player = o.racer.player;
    root->SetActive(true);
    o.racer.PlaceAt(position);
    return o;
  }

  /// Exact skills, so the steering maths is checked on its own.
  static void SetSkills(IAPlayer* ia, float stick, float turn, float offset, float forward) {
    ia->iaSkills = {stick, turn, offset, forward, 0};
  }

  static Vector2 Rotated(Vector2 v, float degreesCounterClockwise) {
    const float r = degreesCounterClockwise * engine::Mathf::Deg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
  }

  GameFramework::Game* game = nullptr;
  Stepdash::StepSpawner* spawner = nullptr;
  Stepdash::Stairs* stairs = nullptr;
  Stepdash::Stairs_JumpLinks* links = nullptr;
  Stepdash::IAManager* manager = nullptr;
  Stepdash::RubberBandingManager* banding = nullptr;
};

TEST_F(IAPlayerTest, FollowingThePathTheHeadingAndTheLineCorrections) {
  Stepdash::Step* step = spawner->GetStep(5);
  const Vector2 forward = step->ForwardVector2D();
  struct Case {
    const char* name;
    float headingLeftDegrees;
    float metresLeftOfLine;
    float stickStrength;
    float expectedX;
  };
  const std::vector<Case> cases{
      {"10 degrees left of the path, on the line", 10, 0, 1, 0.5f},
      {"3 m left of the line saturates at 1.5 m", 0, 3, 2, 2.0f},
      {"0.75 m right of the line with strength 1", 0, -0.75f, 1, -0.5f},
      {"40 degrees right of the path, on the line", -40, 0, 1, -1.0f},
  };
  for (const Case& c : cases) {
    Opponent o = MakeOpponent(step->TopCenter() + Vector3(0, 0.1f, 0));
    SetSkills(o.ia, c.stickStrength, 1, 0, 1);
    o.racer.sensor->lastWalkedStep = step;
    o.ia->state = State::FollowingPath;
    const Vector2 left = Vector2(-forward.y, forward.x) * c.metresLeftOfLine;
    o.racer.PlaceAt(step->TopCenter() + Vector3(left.x, 0.1f, left.y));
    o.racer.movement->movementForwardDirection = Rotated(forward, c.headingLeftDegrees);
    o.ia->UpdateIA();
    EXPECT_NEAR(o.ia->stick.x, c.expectedX, 1e-3f) << c.name;
    EXPECT_NEAR(o.ia->stick.y, 1.0f, 1e-5f) << c.name;
    EXPECT_EQ(o.racer.input->stick, o.ia->stick) << "the stick goes to the character: " << c.name;
    engine::DestroyImmediate(o.racer.player->gameObject());
  }
}

TEST_F(IAPlayerTest, LateralOffsetsKeepTheirSideRelativeToTheBend) {
  // A 4 m wide straight step (sign(0) is +1) and a 4 m wide step of the
  // right bend, then the same step turned to bend left.
  Stepdash::Step* straight = spawner->GetStep(5);
  Stepdash::Step* bend = spawner->GetStep(30);
  for (Stepdash::Step* s : {straight, bend})
    s->SetSizeLocal({4, s->SizeLocal().y, s->SizeLocal().z});
  struct Case {
    Stepdash::Step* step;
    float curvature;
    float offset;
    float expectedRight;
  };
  const std::vector<Case> cases{{straight, 0, 0.5f, 1}, {straight, 0, -0.5f, -1},
                                {bend, 6, 0.5f, 1},     {bend, 6, -0.5f, -1},
                                {bend, -6, 0.5f, -1},   {bend, -6, -0.5f, 1}};
  for (const Case& c : cases) {
    c.step->curvatureInDegree = c.curvature;
    Opponent o = MakeOpponent(c.step->TopCenter());
    SetSkills(o.ia, 1, 1, c.offset, 1);
    o.racer.sensor->lastWalkedStep = c.step;
    o.ia->state = State::FollowingPath;
    o.ia->UpdateIA();
    const Vector2 fromCentre =
        o.ia->targetPosition - Vector2(c.step->TopCenter().x, c.step->TopCenter().z);
    EXPECT_NEAR(Vector2::Dot(fromCentre, c.step->RightVector2D()), c.expectedRight, 1e-4f)
        << "curvature " << c.curvature << " offset " << c.offset;
    engine::DestroyImmediate(o.racer.player->gameObject());
  }
}

TEST_F(IAPlayerTest, RubberBandingFactorIsCappedNearTheMainPlayer) {
  auto* players =
      engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
  engine::GameObject* humanRoot = engine::GameObject::Create("Human");
  const TestRacer human = BuildTestRacer(*humanRoot);
  players->SetMainPlayer(human.player);
  human.sensor->lastWalkedStep = spawner->GetStep(30);
  banding->velocityScale = 2;
  Opponent o = MakeOpponent({0, 50, 0});
  EXPECT_FLOAT_EQ(o.ia->ComputeVelocityScale(), 2) << "no step yet: the full scale";
  const std::vector<std::pair<int, float>> cases{
      {20, 2}, {25, 1.5f}, {30, 1.5f}, {35, 1.5f}, {24, 2}};
  for (const auto& [opponentStep, factor] : cases) {
    o.racer.sensor->lastWalkedStep = spawner->GetStep(opponentStep);
    EXPECT_FLOAT_EQ(o.ia->ComputeVelocityScale(), factor) << "opponent on step " << opponentStep;
  }
  banding->velocityScale = 0.5f;
  EXPECT_FLOAT_EQ(o.ia->ComputeVelocityScale(), 0.5f) << "a slowing scale is never capped";
}

TEST_F(IAPlayerTest, FallingTowardsTheLandingPointAsksForTheSpeedThatGetsThere) {
  // 6 m ahead and 5 m lower, at rest: t = sqrt(2 * 5 / 9.81), ahead / t is
  // about 5.94 m/s, and over the forward speed of 6 about 0.99, whatever
  // the skills and the scale.
  for (const auto& [forward, scale] :
       std::vector<std::pair<float, float>>{{1, 1}, {1.2f, 2}, {0.8f, 0.5f}}) {
    Opponent o = MakeOpponent({3, 40, 2});
    SetSkills(o.ia, 1, 1, 0, forward);
    banding->velocityScale = scale;
    o.ia->state = State::Jumping;
    o.ia->targetPosition3D = Vector3(3, 35, 8);
    o.ia->targetPosition = Vector2(3, 8);
    o.racer.movement->movementForwardDirection = {0, 1};
    o.ia->UpdateIA();
    const float t = std::sqrt(2.0f * 5.0f / 9.81f);
    EXPECT_NEAR(t, 1.0096f, 1e-3f);
    EXPECT_NEAR(o.ia->stick.y, 6.0f / t / 6.0f, 1e-3f) << forward << " " << scale;
    EXPECT_NEAR(o.ia->stick.y, 0.99f, 0.002f);
    engine::DestroyImmediate(o.racer.player->gameObject());
  }
}

TEST_F(IAPlayerTest, GoesForTheJumpRunsOffTheSideAndAimsAtTheLandingOnceClear) {
  links->jumpLinks = {{22, 60}};
  links->FillDictionary();
  Stepdash::Step* start = spawner->GetStep(22);
  Stepdash::Step* end = spawner->GetStep(60);
  Opponent o = MakeOpponent(start->TopCenter() + Vector3(0, 0.1f, 0));
  SetSkills(o.ia, 1, 1, 0, 1);
  o.ia->iaSkills.jumpProbability = 0.3f;
  banding->minJumpProbability = 1;
  std::vector<std::pair<int, int>> jumps;
  o.ia->onGoForTheJump.Subscribe([&](int from, int to) { jumps.emplace_back(from, to); });

  // A step without a link: follow the path.
  o.ia->OnChangeStep(nullptr, spawner->GetStep(21), true, false);
  EXPECT_EQ(o.ia->state, State::FollowingPath);

  // The minimum from the rubber banding beats the racer's own 0.3.
  o.racer.sensor->lastWalkedStep = start;
  o.ia->OnChangeStep(spawner->GetStep(21), start, false, false);
  ASSERT_EQ(o.ia->state, State::GoingForTheJump);
  EXPECT_EQ(jumps, (std::vector<std::pair<int, int>>{{22, 60}}));
  EXPECT_EQ(o.ia->jumpTargetStep.Get(), end);
  EXPECT_EQ(o.ia->jumpTargetPosition3D, end->TopCenter());
  // The stairs bend right, so the landing is to the right of the start step.
  const Vector2 side = start->RightVector2D();
  EXPECT_NEAR(Vector2::Dot(o.ia->targetDirection, side), 1, 1e-5f);
  const Vector2 startCentre(start->TopCenter().x, start->TopCenter().z);
  EXPECT_NEAR(Vector2::Distance(o.ia->targetPosition, startCentre + side * start->SizeLocal().x), 0,
              1e-4f);

  // Reaching the next step changes nothing while going for the jump.
  o.ia->OnChangeStep(start, spawner->GetStep(23), false, false);
  EXPECT_EQ(o.ia->state, State::GoingForTheJump);

  // Off the side: jumping, waiting to be clear of the stairs. The sideways
  // targets stay, so the stick keeps steering away from the step.
  o.ia->OnChangeStep(spawner->GetStep(23), nullptr, false, true);
  ASSERT_EQ(o.ia->state, State::Jumping);
  ASSERT_TRUE(o.ia->jumping_waitToBeFarEnoughFromTheStairs);
  const Vector3 out2 = start->TopCenter() + Vector3(side.x, -0.5f, side.y) * 2.0f;
  o.racer.PlaceAt(out2);
  o.racer.movement->movementForwardDirection = start->ForwardVector2D();
  o.ia->UpdateIA();
  EXPECT_TRUE(o.ia->jumping_waitToBeFarEnoughFromTheStairs);
  EXPECT_NEAR(Vector2::Dot(o.ia->targetDirection, side), 1, 1e-5f);
  EXPECT_GT(o.ia->stick.x, 0.9f) << "turning right, away from the stairs";
  EXPECT_NEAR(o.ia->stick.y, 1, 1e-5f) << "plain pace while clearing the stairs";

  // 3 m out: aim at the landing point.
  o.racer.PlaceAt(start->TopCenter() + Vector3(side.x, -1.0f, side.y) * 3.05f);
  o.ia->UpdateIA();
  EXPECT_FALSE(o.ia->jumping_waitToBeFarEnoughFromTheStairs);
  EXPECT_EQ(o.ia->targetPosition3D, end->TopCenter());
  EXPECT_EQ(o.ia->targetPosition, Vector2(end->TopCenter().x, end->TopCenter().z));
  const Vector3 toEnd = end->TopCenter() - o.racer.body->Position_Physical();
  EXPECT_NEAR(Vector2::Dot(o.ia->targetDirection, Vector2(toEnd.x, toEnd.z).normalized()), 1,
              1e-4f);

  // Landing on another step draws the chance again.
  o.ia->OnChangeStep(start, end, true, false);
  EXPECT_NE(o.ia->state, State::Jumping);
}

TEST_F(IAPlayerTest, AJumpLinkWithoutItsEndStepIsIgnored) {
  links->jumpLinks = {{22, 500}};
  links->FillDictionary();
  Opponent o = MakeOpponent(spawner->GetStep(22)->TopCenter());
  banding->minJumpProbability = 1;
  o.ia->OnChangeStep(nullptr, spawner->GetStep(22), true, false);
  EXPECT_EQ(o.ia->state, State::FollowingPath);
  o.ia->OnChangeStep(spawner->GetStep(22), nullptr, false, true);
  EXPECT_EQ(o.ia->state, State::Falling);
}

TEST_F(IAPlayerTest, SkillsAtEachLoadAndTheGoSignalAtTheStart) {
  engine::Random::InitState(11);
  Opponent o = MakeOpponent({0, 50, 0});
  // Created in a started play: it handled the load and the start at once.
  EXPECT_TRUE(o.racer.input->hasBeenUsed);
  const Stepdash::IASkills& s = o.ia->CurrentIASkills();
  EXPECT_GE(s.stickToPathStrength, 0.5f);
  EXPECT_LE(s.stickToPathStrength, 2.0f);
  EXPECT_GE(s.turnStrength, 0.5f);
  EXPECT_LE(s.turnStrength, 3.0f);
  EXPECT_GE(s.targetOffsetFromPathInStepWidthPercent, -0.75f);
  EXPECT_LE(s.targetOffsetFromPathInStepWidthPercent, 0.75f);
  EXPECT_GE(s.forwardSpeedPercent, 0.75f);
  EXPECT_LE(s.forwardSpeedPercent, 1.25f);
  EXPECT_GE(s.jumpProbability, 0.0f);
  EXPECT_LE(s.jumpProbability, 1.0f);

  // The same seed draws the same skills in the same order.
  engine::Random::InitState(11);
  const Stepdash::IASkills again = manager->DrawSkills({});
  EXPECT_EQ(again.stickToPathStrength, s.stickToPathStrength);
  EXPECT_EQ(again.jumpProbability, s.jumpProbability);

  // A range the wrong way round keeps the skill it had, with a warning.
  manager->turnStrength_Min = 3;
  manager->turnStrength_Max = 1;
  engine::ScopedLogCapture log;
  engine::Random::InitState(11);
  const Stepdash::IASkills kept = manager->DrawSkills(s);
  EXPECT_EQ(kept.turnStrength, s.turnStrength);
  EXPECT_TRUE(log.Contains("IAManager : DrawSkills : empty range for turnStrength"));
  // Its draw was still taken: the skills after it and every later draw of
  // the race are the ones a good range gives.
  EXPECT_EQ(kept.forwardSpeedPercent, s.forwardSpeedPercent);
  EXPECT_EQ(kept.jumpProbability, s.jumpProbability);
}

TEST_F(IAPlayerTest, WithoutTheManagersTheOpponentWarnsAndGoesOn) {
  Opponent o = MakeOpponent(spawner->GetStep(3)->TopCenter());
  o.racer.sensor->lastWalkedStep = spawner->GetStep(3);
  o.ia->state = State::FollowingPath;
  o.ia->stick = {0.25f, 0.5f};
  engine::DestroyImmediate(banding->gameObject());
  {
    engine::ScopedLogCapture log;
    o.ia->UpdateIA();
    EXPECT_TRUE(log.Contains("no RubberBandingManager"));
    EXPECT_NEAR(o.ia->stick.y, o.ia->CurrentIASkills().forwardSpeedPercent, 1e-5f)
        << "an unscaled pace";
  }
  engine::DestroyImmediate(manager->gameObject());
  engine::ScopedLogCapture log;
  const Vector2 before = o.ia->stick;
  o.ia->UpdateIA();
  o.ia->UpdateIA();
  EXPECT_TRUE(log.Contains("no IAManager"));
  EXPECT_EQ(o.ia->stick, before) << "it keeps its stick";
  // One that loads without the manager keeps the default skills.
  const Opponent late = MakeOpponent({0, 50, 0});
  EXPECT_TRUE(log.Contains("IAPlayer : OnLoadGame : no IAManager"));
  EXPECT_EQ(late.ia->CurrentIASkills().turnStrength, 1);
  EXPECT_EQ(late.ia->CurrentIASkills().targetOffsetFromPathInStepWidthPercent, 0);
}

TEST_F(IAPlayerTest, RandomColourInTheManagersRanges) {
  engine::GameObject* root = engine::GameObject::Create("IAPlayer");
  root->SetActive(false);
  const TestRacer racer = BuildTestRacer(*root);
  auto* ia = root->AddComponent<IAPlayer>();
  ia->player = racer.player;
  auto* colour = root->AddComponent<Stepdash::IAPlayer_RandomColor>();
  colour->iaPlayer = ia;
  root->SetActive(true);
  for (int i = 0; i < 20; ++i) {
    engine::Color c;
    ASSERT_TRUE(colour->DrawColor(c));
    const float v = std::max({c.r, c.g, c.b});
    const float s = v > 0 ? (v - std::min({c.r, c.g, c.b})) / v : 0;
    EXPECT_GE(v, 0.8f - 1e-4f);
    EXPECT_LE(v, 0.95f + 1e-4f);
    EXPECT_GE(s, 0.8f - 1e-4f);
    EXPECT_LE(s, 0.95f + 1e-4f);
    EXPECT_EQ(c.a, 1);
  }
  manager->vMin = 0.9f;
  manager->vMax = 0.2f;
  engine::ScopedLogCapture log;
  engine::Color c = engine::Color::magenta();
  engine::Random::InitState(7);
  EXPECT_FALSE(colour->DrawColor(c));
  EXPECT_TRUE(log.Contains("empty saturation or value range"));
  EXPECT_EQ(c, engine::Color::magenta());
  // The reversed range still took its three draws: the race's next draw is
  // the one it would have been.
  const float next = engine::Random::value();
  engine::Random::InitState(7);
  for (int i = 0; i < 3; ++i) engine::Random::value();
  EXPECT_EQ(engine::Random::value(), next);
}

}  // namespace
}  // namespace racers_test
