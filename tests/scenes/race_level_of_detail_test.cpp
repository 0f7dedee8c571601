#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_input.h"
#include "characters/character_level_of_detail.h"
#include "characters/character_model.h"
#include "characters/character_movement.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"
#include "game_flow/level_manager.h"
#include "racers/ia_player.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;
using Stepdash::Character;
using Stepdash::Character_LevelOfDetail;

class RaceLevelOfDetailTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelManager::ResetOverrides();
    scenes::RegisterRaceScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    LevelManager::ResetOverrides();
    Character_LevelOfDetail::switchedOn = true;
    engine::PhysicsWorld::SetMembershipChecks(false);
  }

  // Loads the level and starts the play; the player's racer never gets its
  // go signal, so it waits on the first step while the opponents run.
  void Start(int level, int seed) {
    LevelManager::reseedOverride = seed;
    LevelManager::levelOverride = level;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1);
    Game::Instance()->GameStart();
    std::vector<Character*> characters;
    engine::FindObjectsOfType(characters);
    const Stepdash::PlayerManager* players = Stepdash::PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    human_ = nullptr;
    opponents_.clear();
    for (Character* c : characters) {
      if (players->IsMainPlayer(c->player.Get())) {
        human_ = c;
      } else {
        opponents_.push_back(c);
      }
    }
    ASSERT_NE(human_, nullptr);
    ASSERT_FALSE(opponents_.empty());
  }

  static Character_LevelOfDetail* DetailOf(const Character* c) {
    return c->gameObject()->GetComponent<Character_LevelOfDetail>();
  }
  static float Progress(const Character* c) { return c->body->groundSensor->Progress(); }
  static engine::Rigidbody* Hips(const Character* c) { return c->model->rigidbodyRoot.Get(); }
  static int LimbsInTheWorld(const Character* c) {
    int n = 0;
    for (const auto& body : c->model->rigidbodies)
      n += body.Get() != Hips(c) && body->isActiveAndEnabled() ? 1 : 0;
    return n;
  }
  // The main player's racer stands on the step `index` (it is frozen until
  // its go, so it stays there).
  void PutPlayerOn(int index) {
    Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
    ASSERT_NE(stairs, nullptr);
    const auto& steps = stairs->stepSpawner->steps;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(steps.size()));
    const Stepdash::Step* step = steps[static_cast<size_t>(index)].Get();
    human_->body->SetPosition_Physical(step->TopCenter() + engine::Vector3{0, 0.5f, 0});
  }
  Character* Leader() const {
    Character* leader = opponents_.front();
    for (Character* c : opponents_)
      if (Progress(c) > Progress(leader)) leader = c;
    return leader;
  }

  Character* human_ = nullptr;
  std::vector<Character*> opponents_;
};

TEST_F(RaceLevelOfDetailTest, AFarOpponentRunsOnItsHipsAloneAndIsWholeAgainBeforeItComesNear) {
  // Limbs leaving and coming back must leave no contact naming a body out
  // of the world.
  engine::PhysicsWorld::SetMembershipChecks(true);
  const int64_t faults = engine::PhysicsWorld::membershipFaults();
  Start(30, 2);
  engine::PhysicsWorld& world = engine::Scene::Active().System<engine::PhysicsWorld>();
  // Nobody is simplified at the start, where the pack stands round the player.
  Frames(2);
  for (Character* c : opponents_) ASSERT_FALSE(DetailOf(c)->IsSimplified());
  const int allBodies = world.bodyCount();

  Character* leader = Leader();
  for (int frame = 0; frame < 50 * 30 && Progress(leader) - Progress(human_) < 31; ++frame) {
    Frames(1);
    leader = Leader();
  }
  ASSERT_GE(Progress(leader) - Progress(human_), 31) << "the field never got away";
  Frames(1);
  const Character_LevelOfDetail* detail = DetailOf(leader);
  ASSERT_TRUE(detail->IsSimplified());
  EXPECT_EQ(LimbsInTheWorld(leader), 0);
  int simplified = 0;
  for (Character* c : opponents_) simplified += DetailOf(c)->IsSimplified() ? 1 : 0;
  EXPECT_EQ(world.bodyCount(), allBodies - 11 * simplified);
  // The player's figure is never simplified, however far it is left behind.
  EXPECT_FALSE(DetailOf(human_)->IsSimplified());
  EXPECT_EQ(LimbsInTheWorld(human_), 11);

  // Its limbs are still drawn, posed round the drawn hips: the head above
  // them, the feet near the treads.
  const engine::Transform* hips = Hips(leader)->transform();
  for (const auto& body : leader->model->rigidbodies) {
    EXPECT_LT((body->transform()->position() - hips->position()).magnitude(), 0.6f)
        << body->gameObject()->name();
  }

  // The main player comes within the full distance (20 steps behind it):
  // at the next step the figure is whole, its limbs at their joints and
  // moving with the hips.
  const int near = static_cast<int>(Progress(leader)) - 20;
  PutPlayerOn(near);
  Frames(2);
  ASSERT_FALSE(detail->IsSimplified())
      << "player on step " << near << ", opponent at " << Progress(leader);
  EXPECT_EQ(LimbsInTheWorld(leader), 11);
  const engine::Vector3 hipsVelocity = Hips(leader)->velocity();
  for (const auto& body : leader->model->rigidbodies) {
    if (const engine::Joint* joint = body->GetComponent<engine::Joint>()) {
      EXPECT_TRUE(joint->isActive()) << body->gameObject()->name();
      EXPECT_LT(joint->Separation(), 0.02f) << body->gameObject()->name();
    }
    EXPECT_LT((body->velocity() - hipsVelocity).magnitude(), 2.5f) << body->gameObject()->name();
  }
  Frames(50);
  engine::PhysicsWorld::SetMembershipChecks(false);
  EXPECT_EQ(engine::PhysicsWorld::membershipFaults(), faults);
}

TEST_F(RaceLevelOfDetailTest, TheSwitchKeepsItsDistancesBothWaysWithGapsBetween) {
  // Where the player stands, in steps from the opponent (+ ahead of it),
  // and whether the opponent is simplified then: each row follows the one
  // before, so the gaps (24 to 30 ahead, 9 to 12 behind) keep the state.
  struct Case {
    int playerOffset;
    bool simplified;
  };
  const Case cases[] = {
      {-35, true}, {-27, true}, {-20, false}, {-27, false}, {-35, true},
      {15, true},  {10, true},  {5, false},   {10, false},  {15, true},
  };
  Start(30, 2);
  Character* leader = Leader();
  for (int frame = 0; frame < 50 * 30 && Progress(leader) < 40; ++frame) {
    Frames(1);
    leader = Leader();
  }
  ASSERT_GE(Progress(leader), 40) << "the field never got away";
  for (const Case& c : cases) {
    PutPlayerOn(static_cast<int>(std::lround(Progress(leader))) + c.playerOffset);
    Frames(2);
    EXPECT_EQ(DetailOf(leader)->IsSimplified(), c.simplified)
        << "player " << c.playerOffset << " steps from the opponent";
  }
}

TEST_F(RaceLevelOfDetailTest, SimplifiedOpponentsStandOnTheTreadsFinishAndStillFall) {
  // Every opponent of a short level simplified from its first stride.
  Start(6, 4);
  for (Character* c : opponents_) {
    Character_LevelOfDetail* detail = DetailOf(c);
    detail->simplifyAheadSteps = detail->fullAheadSteps = -1e9f;
    detail->settleSeconds = 0;
  }
  // One of them is steered off the side of the stairs.
  Character* faller = opponents_.front();
  faller->gameObject()->GetComponent<Stepdash::IAPlayer>()->SetEnabled(false);
  float lowest = 1e9f;
  float highest = -1e9f;
  int frames = 0;
  auto done = [&] {
    for (Character* c : opponents_)
      if (c->isAlive && !c->hasReachedLevelEnd) return false;
    return true;
  };
  int grounded = 0;
  int simplified = 0;
  int fallingSimplified = 0;
  int airFrames = 0;
  for (; frames < 50 * 90 && !done(); ++frames) {
    faller->input->stick = {1, 1};
    faller->input->hasBeenUsed = true;
    Frames(1);
    // Off the stairs it falls as a whole figure (from the step after the
    // sensor saw it leave).
    airFrames = faller->isAlive && faller->body->groundSensor->IsInTheAir() ? airFrames + 1 : 0;
    if (airFrames > 1) fallingSimplified += DetailOf(faller)->IsSimplified() ? 1 : 0;
    for (Character* c : opponents_) {
      if (c == faller || !c->isAlive || c->hasReachedLevelEnd || c->movement->waitingToGo) continue;
      const Stepdash::CharacterBody_GroundSensor* sensor = c->body->groundSensor.Get();
      const Stepdash::Step* step = sensor->LastWalkedStep();
      if (sensor->IsInTheAir()) continue;
      ++grounded;
      simplified += DetailOf(c)->IsSimplified() ? 1 : 0;
      if (!step || sensor->LastStoodOnStep() != step) continue;
      const float height = c->body->Position_Physical().y - step->TopCenter().y;
      lowest = std::fmin(lowest, height);
      highest = std::fmax(highest, height);
    }
  }
  EXPECT_FALSE(faller->isAlive) << "steered off the stairs, it must fall";
  EXPECT_EQ(fallingSimplified, 0);
  // On the steps they ran simplified (but for the step of each landing).
  EXPECT_GT(simplified, grounded * 95 / 100);
  for (Character* c : opponents_) {
    if (c != faller) {
      EXPECT_TRUE(c->hasReachedLevelEnd) << "after " << frames << " frames";
    }
  }
  // Standing on a tread, the hips stay about where the legs held them (full
  // figures: 0.12 to 0.74 over this race, crouched to stepping down), never
  // sunk to the hips' own thickness (0.11) nor floating above the step.
  EXPECT_GT(lowest, 0.18f);
  EXPECT_LT(highest, 0.9f);

  // Finished on its hips alone, a figure still freezes in the basin, and
  // comes back whole and frozen once the player is near.
  Frames(5 * 50);
  Character* finisher = opponents_.back();
  ASSERT_TRUE(finisher->hasReachedLevelEnd);
  EXPECT_TRUE(Hips(finisher)->isKinematic());
  Character_LevelOfDetail* detail = DetailOf(finisher);
  detail->simplifyAheadSteps = detail->fullAheadSteps = 1e9f;
  Frames(1);
  EXPECT_FALSE(detail->IsSimplified());
  EXPECT_EQ(LimbsInTheWorld(finisher), 11);
  for (const auto& body : finisher->model->rigidbodies)
    EXPECT_TRUE(body->isKinematic()) << body->gameObject()->name();
}

}  // namespace
