/*
 * Drives the versus and solo modes through a first load and a continue, then checks where racers
 * stand, which one is the main player and which survive. A test adds its mode before
 * CallFirstLoadGame, because the racers are spawned during that load. Continue tests then plant a
 * last walked step with WalkOn, or leave it out, and call OnContinue on the mode. The remaining
 * tests cover the level-driven racer count, spawning from unusable templates and a racer's
 * self-destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/characters_fixture.h"
#include "course/stairs.h"
#include "engine/core/log.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/solo_game_mode.h"
#include "standings/vs_game_mode.h"
#include "standings/vs_game_mode_level_progression_opponent_count.h"

namespace standings_test {
namespace {

using characters_test::BuildTestRacer;
using characters_test::RacersTest;
using engine::Vector3;
using GameFramework::SimpleGame::LevelManager;
using Stepdash::Player;
using Stepdash::PlayerManager;

constexpr float kTol = 1e-4f;

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, kTol);
  EXPECT_NEAR(a.y, b.y, kTol);
  EXPECT_NEAR(a.z, b.z, kTol);
}

/// A phase machine, a bending staircase, the player manager with light
/// racer templates, and whichever mode a test adds before the first load.
class GameModesTest : public RacersTest {
 protected:
  // Also called by hand in the middle of a test after an engine reset, so it has to rebuild the
  // whole world and overwrite every pointer from the previous one.
  void SetUp() override {
    RacersTest::SetUp();
    game = MakeGame();
    MakeCharacterManager();
    // Ten straight steps, then a bend to the right, so the steps' right
    // vectors differ along the course.
    spawner = MakeCourse({{10, 0}, {20, 9}});
    players = engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    players->humanPlayerModel = RacerTemplate("HumanPlayer");
    players->iaPlayerModel = RacerTemplate("IAPlayer");
    // Subscribed before any load, so the main player chosen during the load is recorded too.
    PlayerManager::onSetMainPlayer.Subscribe([this](Player* p) { mainPlayerEvents.push_back(p); });
  }

  // The template's name ends up as the spawned object's name, which is what Racers matches on to
  // tell the human from the opponents.
  static engine::Template RacerTemplate(const char* name) {
    return engine::Template{name, [](engine::GameObject& root) { BuildTestRacer(root); }};
  }

  // The count includes the human: 4 gives one human and three opponents. Spacing is measured in
  // stair steps.
  Stepdash::VSGameMode* MakeVS(int spacing, int count) {
    engine::GameObject* object = engine::GameObject::Create("VSGameMode");
    auto* vs = object->AddComponent<Stepdash::VSGameMode>();
    vs->startSpaceBetweenPlayersInStairsStep = spacing;
    vs->startPlayerCount = count;
    return vs;
  }
  Stepdash::SoloGameMode* MakeSolo(int startStep) {
    auto* solo = engine::GameObject::Create("SoloGameMode")->AddComponent<Stepdash::SoloGameMode>();
    solo->startStepIndex = startStep;
    return solo;
  }

  /// Live racers by template name, in creation order.
  static std::vector<Player*> Racers(const std::string& name) {
    std::vector<Player*> all;
    engine::FindObjectsOfType(all);
    std::vector<Player*> out;
    for (Player* p : all) {
      if (p->gameObject()->name() == name) out.push_back(p);
    }
    return out;
  }

  // Writes the ground sensor's result directly, so a continue finds a last walked step without the
  // racer having to run there.
  static void WalkOn(Player* player, Stepdash::Step* step) {
    player->character->body->groundSensor->lastWalkedStep = step;
  }

  GameFramework::Game* game = nullptr;
  Stepdash::StepSpawner* spawner = nullptr;
  PlayerManager* players = nullptr;
  std::vector<Player*> mainPlayerEvents;
};

TEST_F(GameModesTest, OpponentCountByLevel) {
  auto* vs = MakeVS(0, 10);
  auto* progression =
      vs->gameObject()->AddComponent<Stepdash::VSGameMode_LevelProgression_OpponentCount>();
  progression->vsGameMode = vs;
  struct Case {
    int level;
    int racers;
  };
  // The racer count equals the level up to 21 and stays there, so level 5 gives 5 and level 40
  // gives 21. Two billion, close to the top of a 32-bit int, checks that the cap still holds for
  // huge levels.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 5}, Case{21, 21}, Case{40, 21},
                        Case{2000000000, 21}}) {
    LevelManager::levelOverride = c.level;
    progression->Apply();
    EXPECT_EQ(vs->startPlayerCount, c.racers) << "level " << c.level;
  }
  // Level 30 would give 21 racers, so a count still at 10 shows that an inactive progression
  // leaves the mode alone.
  progression->active = false;
  vs->startPlayerCount = 10;
  LevelManager::levelOverride = 30;
  progression->Apply();
  EXPECT_EQ(vs->startPlayerCount, 10);
}

TEST_F(GameModesTest, TheLevelSetsTheGridWhenTheSceneIsCreated) {
  LevelManager::levelOverride = 5;
  auto* vs = MakeVS(2, 10);
  engine::GameObject* object = engine::GameObject::Create("Progression");
  // Kept inactive until vsGameMode is assigned, so the progression does not come to life without
  // its mode.
  object->SetActive(false);
  object->AddComponent<Stepdash::VSGameMode_LevelProgression_OpponentCount>()->vsGameMode = vs;
  object->SetActive(true);
  game->CallFirstLoadGame();
  // Level 5 means five racers in total, one human and four opponents, in place of the 10 given to
  // MakeVS.
  EXPECT_EQ(Racers("HumanPlayer").size(), 1u);
  EXPECT_EQ(Racers("IAPlayer").size(), 4u);
}

TEST_F(GameModesTest, VersusGridHumanFirstThenOpponentsLeftAndRight) {
  MakeVS(3, 4);
  game->CallFirstLoadGame();
  const std::vector<Player*> humans = Racers("HumanPlayer");
  const std::vector<Player*> opponents = Racers("IAPlayer");
  ASSERT_EQ(humans.size(), 1u);
  ASSERT_EQ(opponents.size(), 3u);
  EXPECT_TRUE(players->IsMainPlayer(humans[0]));
  // Exactly one event: spawning the opponents must not announce another main player.
  ASSERT_EQ(mainPlayerEvents.size(), 1u);
  EXPECT_EQ(mainPlayerEvents[0], humans[0]);

  const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  ExpectNear(humans[0]->transform()->position(), stairs->GetStep(0).topFrontCenter);
  // With a spacing of 3, opponent i stands on step 3 * (i + 1), which gives 3, 6 and 9, and the
  // sides alternate starting from the left. Racers returns creation order, so index i is the i-th
  // opponent spawned.
  const struct {
    int step;
    float side;  // -1 left, +1 right
  } expected[] = {{3, -1}, {6, 1}, {9, -1}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Stepdash::StepDescription d = stairs->GetStep(expected[i].step);
    // The offset is 0.25 along the step's own right vector, not the world's x axis, so the grid
    // stays on the stairs where they turn.
    ExpectNear(opponents[i]->transform()->position(),
               d.topFrontCenter + d.right * (0.25f * expected[i].side));
    EXPECT_LT(engine::Quaternion::Angle(opponents[i]->transform()->rotation(), d.rotation), 0.01f);
  }
  // Spawned inside the load pass, each racer handled that load itself.
  EXPECT_TRUE(opponents[2]->gameLoaded);
  EXPECT_TRUE(opponents[2]->character->input->gameLoaded);
}

// Zero spacing also drops the 0.25 sideways offset, so both opponents stand exactly on the step's
// centre line.
TEST_F(GameModesTest, ZeroSpacingStacksEveryoneInTheMiddleOfStepZero) {
  MakeVS(0, 3);
  game->CallFirstLoadGame();
  for (Player* p : Racers("IAPlayer"))
    ExpectNear(p->transform()->position(), Stepdash::Stairs::Instance()->GetStep(0).topFrontCenter);
}

TEST_F(GameModesTest, VersusContinueLeavesExactlyOneHumanOnTheLastWalkedStep) {
  MakeVS(3, 3);
  game->CallFirstLoadGame();
  Player* old = players->MainPlayer();
  // Step 15 lies past the ten straight steps, so the rotation check below compares against a
  // turned step.
  Stepdash::Step* step = spawner->GetStep(15);
  WalkOn(old, step);
  old->character->Kill();

  Player* fresh = Stepdash::VSGameMode::Instance()->OnContinue();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(old->isDestroyed());
  ASSERT_EQ(Racers("HumanPlayer").size(), 1u);
  EXPECT_EQ(Racers("HumanPlayer")[0], fresh);
  EXPECT_EQ(players->MainPlayer(), fresh);
  // The replacement has to be announced through the event as well as stored, since listeners learn
  // of the new racer that way.
  EXPECT_EQ(mainPlayerEvents.back(), fresh);
  ExpectNear(fresh->transform()->position(), step->TopFrontCenter());
  EXPECT_LT(
      engine::Quaternion::Angle(fresh->transform()->rotation(), step->transform()->rotation()),
      0.01f);
  EXPECT_TRUE(fresh->character->IsAlive());
}

// Unlike the versus mode, the solo mode keeps the old racer in the scene. Two objects named
// HumanPlayer then exist, and only MainPlayer tells which one is current.
TEST_F(GameModesTest, SoloContinueLeavesTheDeadRacerWhereItFell) {
  MakeSolo(4);
  game->CallFirstLoadGame();
  Player* old = players->MainPlayer();
  ExpectNear(old->transform()->position(), Stepdash::Stairs::Instance()->GetStep(4).topFrontCenter);
  WalkOn(old, spawner->GetStep(22));
  old->character->Kill();

  Player* fresh = Stepdash::SoloGameMode::Instance()->OnContinue();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old->isDestroyed());
  EXPECT_FALSE(old->character->IsAlive());
  EXPECT_EQ(Racers("HumanPlayer").size(), 2u);
  EXPECT_EQ(players->MainPlayer(), fresh);
  ExpectNear(fresh->transform()->position(), spawner->GetStep(22)->TopFrontCenter());
}

// A racer that dies before touching any step has no last walked step; the
// continue then starts from the mode's own start step instead of failing.
TEST_F(GameModesTest, ContinueWithoutAWalkedStepUsesTheStartStep) {
  struct Case {
    const char* what;
    bool solo;
    bool dropMainPlayer;
    int expectedStep;
  };
  const Case cases[] = {
      {"versus, never on a step", false, false, 0},
      {"versus, no main player", false, true, 0},
      {"solo, never on a step", true, false, 6},
      {"solo, no main player", true, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh world: the engine is reset first, then the statics, and SetUp builds
    // the course and managers again. Without this, racers and modes from the previous case would
    // still be around.
    engine::Engine::Reset();
    ResetStatics();
    SetUp();
    Player* fresh = nullptr;
    {
      // The capture lives for one case and spans the load and the continue, so the count of 1 also
      // means the load itself does not log this warning.
      engine::ScopedLogCapture log;
      if (c.solo) {
        MakeSolo(6);
      } else {
        MakeVS(3, 2);
      }
      game->CallFirstLoadGame();
      // Dropped after the load, which has just set it, so OnContinue has no racer to ask for a
      // step.
      if (c.dropMainPlayer) players->SetMainPlayer(nullptr);
      fresh = c.solo ? Stepdash::SoloGameMode::Instance()->OnContinue()
                     : Stepdash::VSGameMode::Instance()->OnContinue();
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no last walked step"), 1);
    }
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(players->MainPlayer(), fresh);
    ExpectNear(fresh->transform()->position(),
               Stepdash::Stairs::Instance()->GetStep(c.expectedStep).topFrontCenter);
  }
}

TEST_F(GameModesTest, AModeThatIsOffSpawnsNothingOnAContinue) {
  auto* vs = MakeVS(3, 2);
  game->CallFirstLoadGame();
  Player* main = players->MainPlayer();
  // With a valid last walked step in place, a null result can only come from the mode being off.
  WalkOn(main, spawner->GetStep(5));
  vs->SetEnabled(false);
  EXPECT_EQ(vs->OnContinue(), nullptr);
  // Enabled again so that the second check depends on the inactive game object alone.
  vs->SetEnabled(true);
  vs->gameObject()->SetActive(false);
  EXPECT_EQ(vs->OnContinue(), nullptr);
  EXPECT_EQ(Racers("HumanPlayer").size(), 1u);
  EXPECT_EQ(players->MainPlayer(), main);
  EXPECT_FALSE(main->isDestroyed());
}

TEST_F(GameModesTest, SpawningWithoutATemplateWarnsAndGivesNothing) {
  // Two ways to fail: first a template that holds nothing, then one that builds an object without
  // a Player on it. Each returns null and logs one warning, hence the count of 2.
  players->iaPlayerModel = engine::Template{};
  engine::ScopedLogCapture log;
  EXPECT_EQ(players->SpawnNewIAPlayer({0, 0, 0}, engine::Quaternion::Identity()), nullptr);
  players->iaPlayerModel = engine::Template{"Empty", [](engine::GameObject&) {}};
  EXPECT_EQ(players->SpawnNewIAPlayer({0, 0, 0}, engine::Quaternion::Identity()), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "PlayerManager : SpawnNewPlayer"), 2);
  EXPECT_TRUE(Racers("Empty").empty());
}

TEST_F(GameModesTest, SelfDestroyTakesTheOwnerObject) {
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  Player* p =
      players->SpawnNewIAPlayer({0, 0, 0}, engine::Quaternion::Identity(), owner->transform());
  ASSERT_NE(p, nullptr);
  // SelfDestroy works through this link: the object it points to is destroyed, and the racer goes
  // with it.
  p->ownerObject = owner;
  p->SelfDestroy();
  EXPECT_TRUE(owner->isDestroyed());
  EXPECT_TRUE(p->isDestroyed());
}

}  // namespace
}  // namespace standings_test
