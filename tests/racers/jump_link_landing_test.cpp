#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "course/step.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "racers/ia_manager.h"
#include "racers/ia_player.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "standings/vs_game_mode.h"
#include "support/engine_fixture.h"

namespace racers_test {
namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;

// What became of one opponent sent down one link.
struct Jumper {
  Stepdash::JumpLink link;
  // A held stick makes the link (else the opponent must leave it alone),
  // coming down on this step.
  bool counts = false;
  int landingStep = -1;
  Stepdash::IAPlayer* ia = nullptr;
  Stepdash::Character* character = nullptr;
  bool wentForTheJump = false;
  bool leftTheGround = false;
  int landedOn = -1;
  double landedAt = -1;
  bool killedInTheAir = false;
  bool killedAfterLanding = false;
};

// The race scene as the game ships it: in each level, one opponent of the
// game's own kind walks onto the start step of every jump link, takes it
// (its jump chance is 1, the rest of its skills drawn as in a race) and is
// watched until it is back on a step.
class JumpLinkLandingTest : public testing_support::EngineTest,
                            public testing::WithParamInterface<std::vector<int>> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelManager::ResetOverrides();
    Game::ResetStatics();
    scenes::RegisterRaceScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    LevelManager::ResetOverrides();
    Game::ResetStatics();
  }

  static std::vector<Jumper> RunLinksOf(int level) {
    LevelManager::levelOverride = level;
    // What the opponents draw after the layout is fixed too, so the check
    // replays the same races every run instead of ones seeded by the clock.
    LevelManager::reseedOverride = level;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1);
    Stepdash::PlayerManager* players = Stepdash::PlayerManager::Instance();
    Stepdash::VSGameMode* mode = Stepdash::VSGameMode::Instance();
    const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
    const Stepdash::IAManager* manager = Stepdash::IAManager::Instance();
    if (!players || !mode || !stairs || !manager) {
      ADD_FAILURE() << "the race scene lacks its managers";
      return {};
    }
    // Only the jumpers race: the grid's opponents go.
    for (const auto& object : engine::Scene::Active().objects()) {
      auto* player = object->isDestroyed() ? nullptr : object->GetComponent<Stepdash::Player>();
      if (player && !players->IsMainPlayer(player)) player->SelfDestroy();
    }
    std::vector<Jumper> jumpers;
    jumpers.reserve(stairs->stairs_JumpLinks->jumpLinks.size());
    for (const Stepdash::JumpLink& link : stairs->stairs_JumpLinks->jumpLinks) {
      // The grid puts the player first and every opponent at least one
      // grid space down the course: no opponent ever reaches a link that
      // starts before that.
      if (link.startStepIndex < mode->startSpaceBetweenPlayersInStairsStep + 2) continue;
      Stepdash::Player* player = mode->SpawnPlayer(false, link.startStepIndex - 2, false);
      auto* ia = player ? player->GetComponent<Stepdash::IAPlayer>() : nullptr;
      if (!ia) {
        ADD_FAILURE() << "no opponent spawned for link " << link.startStepIndex;
        continue;
      }
      ia->iaSkills = manager->DrawSkills(ia->iaSkills);
      ia->iaSkills.jumpProbability = 1;
      Jumper j;
      j.link = link;
      j.counts = stairs->stairs_JumpLinks->Counts(link);
      if (const Stepdash::JumpLinkRoute* route = stairs->stairs_JumpLinks->Route(link))
        j.landingStep = route->landingStepIndex;
      j.ia = ia;
      j.character = player->character.Get();
      jumpers.push_back(j);
    }
    for (Jumper& j : jumpers) {
      Jumper* me = &j;
      j.ia->onGoForTheJump.Subscribe([me](int from, int to) {
        me->wentForTheJump =
            me->wentForTheJump || (from == me->link.startStepIndex && to == me->link.endStepIndex);
      });
      j.character->body->groundSensor->onChangeStep.Subscribe(
          [me](Stepdash::Step*, Stepdash::Step* to, bool, bool) {
            if (!me->wentForTheJump || me->landedOn >= 0) return;
            if (!to) me->leftTheGround = true;
            if (to && me->leftTheGround) {
              me->landedOn = to->stepIndex;
              me->landedAt = engine::Time::time();
            }
          });
      j.character->onCharacterKilled.Subscribe(
          [me] { (me->landedOn >= 0 ? me->killedAfterLanding : me->killedInTheAir) = true; });
    }
    Game::Instance()->GameStart();
    // Long enough for the walk to the start step and the longest fall, and
    // a second on the step it came down on.
    for (int frame = 0; frame < 450; ++frame) {
      Frames(1);
      bool settled = true;
      for (const Jumper& j : jumpers) {
        const bool gone = j.killedInTheAir || j.killedAfterLanding;
        settled = settled && (gone || (j.landedOn >= 0 && engine::Time::time() > j.landedAt + 1));
      }
      if (settled) break;
    }
    return jumpers;
  }
};

TEST_P(JumpLinkLandingTest, EveryLinkAnOpponentTakesLandsItOnTheCourseAlive) {
  for (int level : GetParam()) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::vector<Jumper> jumpers = RunLinksOf(level);
    for (const Jumper& j : jumpers) {
      SCOPED_TRACE("link " + std::to_string(j.link.startStepIndex) + " to " +
                   std::to_string(j.link.endStepIndex));
      if (!j.counts) {
        EXPECT_FALSE(j.wentForTheJump) << "no player could make it, so no opponent takes it";
        continue;
      }
      EXPECT_TRUE(j.wentForTheJump);
      EXPECT_FALSE(j.killedInTheAir) << "nobody on a shortcut's arc is cut short";
      EXPECT_GT(j.landedOn, j.link.startStepIndex) << "it comes down further along the course";
      // Never further than a player's held stick gets (an opponent's own arc
      // may come down on a flight it passes over on the way).
      EXPECT_LE(j.landedOn, j.landingStep + 2);
    }
    testing_support::ResetEngine();
    Game::ResetStatics();
    scenes::RegisterRaceScene();
  }
}

INSTANTIATE_TEST_SUITE_P(LevelsTenToForty, JumpLinkLandingTest,
                         testing::Values(std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17},
                                         std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25},
                                         std::vector<int>{26, 27, 28, 29, 30, 31, 32, 33},
                                         std::vector<int>{34, 35, 36, 37, 38, 39, 40}));

}  // namespace
}  // namespace racers_test
