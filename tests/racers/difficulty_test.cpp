/*
 * Plays levels through DifficultyManager's load and completion hooks and checks how recent results
 * set the rank the rubber banding aims the main player at. A load turns the win/loss sequence into
 * a win rate and looks it up in a small table; a completion reads the main player's placement and
 * records a win or a loss. A level's own result therefore shows only from the next load on. The
 * sequence is static and outlives the scene objects, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/characters_fixture.h"
#include "engine/core/log.h"
#include "racers/difficulty_manager.h"
#include "racers/rubber_banding_manager.h"
#include "standings/placement.h"

namespace racers_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;
using GameFramework::SimpleGame::LevelManager;
using Stepdash::DifficultyManager;

/// Opens the phase hooks, so a test can play level after level without
/// reloading scenes.
class TestDifficultyManager : public DifficultyManager {
 public:
  using DifficultyManager::OnLevelCompleted;
  using DifficultyManager::OnLoadGame;
};

/// The difficulty with the table (0.1 -> 1), (0.5 -> 2), (1.0 -> 3), the
/// rubber banding and a main player whose rank the test sets.
class DifficultyTest : public RacersTest {
 protected:
  void SetUp() override {
    RacersTest::SetUp();
    // A result left by an earlier test would count in the first win rate here, which the tests
    // expect to start from an empty sequence.
    DifficultyManager::winLossSequence.clear();
    MakeGame();
    banding = engine::GameObject::Create("RubberBandingManager")
                  ->AddComponent<Stepdash::RubberBandingManager>();
    auto* players =
        engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    engine::GameObject* root = engine::GameObject::Create("Human");
    const characters_test::TestRacer human = BuildTestRacer(*root);
    // Placement and player point at each other and the player is made the main one below, so the
    // rank a test writes with SetValue is the rank the completion judges.
    placement = root->AddComponent<Stepdash::Placement>();
    placement->player = human.player;
    human.player->placement = placement;
    players->SetMainPlayer(human.player);
    difficulty =
        engine::GameObject::Create("DifficultyManager")->AddComponent<TestDifficultyManager>();
    // The first entry whose limit is not below the win rate gives the target: 1/3 passes over 0.1
    // and stops at 0.5, target 2; 2/3 goes on to 1.0, target 3.
    difficulty->difficulties = {{0.1f, 1}, {0.5f, 2}, {1.0f, 3}};
  }
  void TearDown() override {
    DifficultyManager::winLossSequence.clear();
    RacersTest::TearDown();
  }

  /// Loads `level`, then completes it in `rank`; answers the target the
  /// load gave the rubber banding.
  int Play(int level, int rank) {
    LevelManager::levelOverride = level;
    difficulty->OnLoadGame();
    const int target = banding->targetMainPlayerRanking;
    placement->SetValue(rank);
    difficulty->OnLevelCompleted();
    return target;
  }

  Stepdash::RubberBandingManager* banding = nullptr;
  TestDifficultyManager* difficulty = nullptr;
  Stepdash::Placement* placement = nullptr;
};

// The rate is wins divided by three even while fewer results are held, so the single win of level
// 3 gives 1/3 at level 4. Only rank 1 is a win. The win at level 8 pushes out the one from level 5
// and the rate stays 1/3; the win at level 11 has left the window by level 15, which loads at 0.
TEST_F(DifficultyTest, WinRateOverTheLastThreeManagedLevels) {
  struct Round {
    int level;
    int rank;
    bool managed;
    float winRateAtLoad;
    int target;
  };
  // Levels 1 and 2 are neither managed nor recorded; then wins and a loss.
  const std::vector<Round> rounds{
      {1, 1, false, 0, 1},        {2, 1, false, 0, 1},        {3, 1, true, 0, 1},
      {4, 1, true, 1.0f / 3, 2},  {5, 1, true, 2.0f / 3, 3},  {6, 4, true, 1, 3},
      {7, 2, true, 2.0f / 3, 3},  {8, 1, true, 1.0f / 3, 2},  {9, 3, true, 1.0f / 3, 2},
      {10, 5, true, 1.0f / 3, 2}, {11, 1, true, 1.0f / 3, 2}, {12, 2, true, 1.0f / 3, 2},
      {13, 2, true, 1.0f / 3, 2}, {14, 2, true, 1.0f / 3, 2}, {15, 2, true, 0, 1},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(Play(r.level, r.rank), r.target);
    EXPECT_EQ(difficulty->manageDifficultyThisLevel, r.managed);
    // Read after the completion, yet still the value from the load: recording a result does not
    // recompute the rate.
    EXPECT_NEAR(difficulty->winRate, r.winRateAtLoad, 1e-5f);
    EXPECT_LE(DifficultyManager::winLossSequence.size(), 3u);
  }
  EXPECT_EQ(DifficultyManager::winLossSequence, (std::deque<bool>{false, false, false}));
}

TEST_F(DifficultyTest, ATableBelowTheWinRateLeavesTheTarget) {
  difficulty->difficulties = {{0.1f, 1}, {0.5f, 2}};
  // Three wins make the rate 1, above the last limit of 0.5, so no entry matches and the 4 set
  // below must survive the load.
  DifficultyManager::winLossSequence = {true, true, true};
  banding->targetMainPlayerRanking = 4;
  LevelManager::levelOverride = 12;
  difficulty->OnLoadGame();
  EXPECT_FLOAT_EQ(difficulty->winRate, 1);
  EXPECT_EQ(banding->targetMainPlayerRanking, 4);
}

TEST_F(DifficultyTest, WithoutRubberBandingTheLoadWarnsAndGoesOn) {
  // From here `banding` points to a destroyed component. Play() reads through it, so this test
  // calls the two hooks itself.
  engine::DestroyImmediate(banding->gameObject());
  LevelManager::levelOverride = 5;
  engine::ScopedLogCapture log;
  difficulty->OnLoadGame();
  EXPECT_TRUE(log.Contains("DifficultyManager : OnLoadGame : no RubberBandingManager"));
  placement->SetValue(1);
  difficulty->OnLevelCompleted();
  EXPECT_EQ(DifficultyManager::winLossSequence, std::deque<bool>{true});
}

}  // namespace
}  // namespace racers_test
