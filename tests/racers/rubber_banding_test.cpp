#include <gtest/gtest.h>

#include <vector>

#include "characters/characters_fixture.h"
#include "racers/rubber_banding_manager.h"
#include "standings/placement.h"
#include "standings/placement_manager.h"

namespace racers_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;
using characters_test::TestRacer;
using Stepdash::RubberBandingManager;
using State = Stepdash::RubberBandingManager::State;

struct Ranked {
  TestRacer racer;
  Stepdash::Placement* placement = nullptr;
};

/// A started play with the ranking, the player manager and the rubber
/// banding; racers hover above a long straight course and stand, for the
/// sensor, on the steps the test gives them.
class RubberBandingTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    MakeStartedGame();
    spawner = MakeCourse({{200, 0}});
    engine::GameObject::Create("PlacementManager")->AddComponent<Stepdash::PlacementManager>();
    players = engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    banding =
        engine::GameObject::Create("RubberBandingManager")->AddComponent<RubberBandingManager>();
  }

  /// The main player on `mainStep` and opponents on the other steps.
  void MakeField(int mainStep, const std::vector<int>& opponentSteps) {
    main = MakeRanked(mainStep);
    players->SetMainPlayer(main.racer.player);
    for (int step : opponentSteps) opponents.push_back(MakeRanked(step));
  }

  Ranked MakeRanked(int step) {
    engine::GameObject* root = engine::GameObject::Create("Racer");
    root->SetActive(false);
    Ranked r;
    r.racer = BuildTestRacer(*root);
    r.placement = root->AddComponent<Stepdash::Placement>();
    r.placement->player = r.racer.player;
    r.racer.player->placement = r.placement;
    root->SetActive(true);
    r.racer.PlaceAt({0, 500, 0});
    Walk(r, step);
    return r;
  }

  void Walk(const Ranked& r, int step) const {
    r.racer.sensor->lastWalkedStep = spawner->GetStep(step);
    r.racer.sensor->lastPathSegmentPercent = 0.5f;
  }

  Stepdash::StepSpawner* spawner = nullptr;
  Stepdash::PlayerManager* players = nullptr;
  RubberBandingManager* banding = nullptr;
  Ranked main;
  std::vector<Ranked> opponents;
};

TEST_F(RubberBandingTest, HelpingSlowsTheFieldByTheLeadOfTheOpponentAtTheTarget) {
  banding->targetMainPlayerRanking = 3;
  // The main player 6th on step 10; the opponent in 3rd on step 10 + lead.
  struct Case {
    int lead;
    float scale;
  };
  const std::vector<Case> cases{{24, 0.9f},  {5, 1.0f},   {3, 1.0f},
                                {100, 0.5f}, {140, 0.5f}, {43, 0.8f}};
  MakeField(10, {11, 12, 13, 180, 190});
  for (const Case& c : cases) {
    Walk(opponents[2], 10 + c.lead);
    // Keep the order: the two leaders stay ahead of the one at the target.
    Walk(opponents[3], 10 + c.lead + 2);
    Walk(opponents[4], 10 + c.lead + 3);
    Frames(1);
    ASSERT_EQ(main.placement->Value(), 6);
    ASSERT_EQ(opponents[2].placement->Value(), 3);
    EXPECT_NEAR(banding->VelocityScale(), c.scale, 1e-5f) << "lead " << c.lead;
    EXPECT_EQ(banding->state, State::HelpPlayerGoTargetRanking);
    EXPECT_EQ(banding->MinJumpProbability(), 0);
  }
}

TEST_F(RubberBandingTest, TargetOneNeverLeavesHelping) {
  MakeField(50, {10, 20});
  Frames(1);
  ASSERT_EQ(main.placement->Value(), 1);
  EXPECT_EQ(banding->state, State::HelpPlayerGoTargetRanking);
  EXPECT_FLOAT_EQ(banding->VelocityScale(), 1) << "the main player holds the target";
}

TEST_F(RubberBandingTest, CatchingUpChoosesTheOpponentThatMustPass) {
  banding->targetMainPlayerRanking = 3;
  // Eight racers; the main player takes 2nd.
  MakeField(60, {70, 40, 30, 20, 15, 10, 5});
  Frames(1);
  ASSERT_EQ(main.placement->Value(), 2);
  EXPECT_EQ(banding->state, State::CatchToAndOvertakeMainPlayer);
  EXPECT_FLOAT_EQ(banding->VelocityScale(), 0.5f) << "the switch sets the helping minimum";

  Frames(1);
  EXPECT_EQ(banding->debug_currentOvertakingOpponentRanking, 3) << "the opponent in 3rd";
  // 20 steps behind the main player: lerp(1, 2, 25 / 105).
  EXPECT_NEAR(banding->VelocityScale(), 1.0f + 25.0f / 105.0f, 1e-4f);
  EXPECT_FLOAT_EQ(banding->MinJumpProbability(), 1);

  // Level with the main player: about 1.048.
  Walk(opponents[1], 60);
  Walk(main, 60);
  main.racer.sensor->lastPathSegmentPercent = 0.9f;
  Frames(1);
  EXPECT_NEAR(banding->VelocityScale(), 1.0f + 5.0f / 105.0f, 1e-4f);

  // The main player drops to 3rd while still catching up: the one in 2nd
  // must pass.
  Walk(opponents[2], 65);
  Walk(main, 62);
  Frames(1);
  ASSERT_EQ(main.placement->Value(), 3);
  EXPECT_EQ(banding->debug_currentOvertakingOpponentRanking, 2);
  EXPECT_EQ(banding->state, State::CatchToAndOvertakeMainPlayer);

  // Once the chosen one leads by 5 steps the race goes back to helping.
  Walk(opponents[2], 67);
  Frames(1);
  EXPECT_EQ(banding->state, State::HelpPlayerGoTargetRanking);
  EXPECT_FLOAT_EQ(banding->VelocityScale(), 1) << "the scale of this frame is still computed";
}

TEST_F(RubberBandingTest, TwoRacersAndATargetOfThree) {
  banding->targetMainPlayerRanking = 3;
  MakeField(50, {40});
  banding->Launch_CatchToAndOvertakeMainPlayer();
  Frames(1);
  ASSERT_EQ(main.placement->Value(), 1);
  EXPECT_EQ(banding->debug_currentOvertakingOpponentRanking, 2);
  Walk(main, 30);
  Walk(opponents[0], 32);
  Frames(1);
  ASSERT_EQ(main.placement->Value(), 2);
  EXPECT_EQ(banding->debug_currentOvertakingOpponentRanking, 1);
}

TEST_F(RubberBandingTest, AnUnrankedMainPlayerIsNeverTakenAsBetterThanTheTarget) {
  banding->targetMainPlayerRanking = 3;
  MakeField(10, {20, 30, 40, 50});
  Frames(1);
  ASSERT_EQ(main.placement->Value(), 5);
  const float before = banding->VelocityScale();

  // A continue spawns a fresh main player within the frame: rank 0 until
  // the next physics step ranks it.
  Ranked fresh = MakeRanked(10);
  players->SetMainPlayer(fresh.racer.player);
  ASSERT_EQ(fresh.placement->Value(), 0);
  banding->LateUpdate();
  EXPECT_EQ(banding->state, State::HelpPlayerGoTargetRanking);
  EXPECT_EQ(banding->VelocityScale(), before);
  EXPECT_EQ(banding->debug_currentOvertakingOpponentRanking, -1);
}

}  // namespace
}  // namespace racers_test
