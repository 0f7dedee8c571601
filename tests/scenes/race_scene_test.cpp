#include "scenes/race_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/character_level_of_detail.h"
#include "characters/character_model.h"
#include "characters/kill_y_plane.h"
#include "course/stairs.h"
#include "course/stairs_jump_links.h"
#include "course/step.h"
#include "course/step_collider.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game_flow/game.h"
#include "game_flow/game_state.h"
#include "game_flow/level_manager.h"
#include "packages/ragdoll/humanoid_ragdoll.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace {

using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;
using Stepdash::Stairs;
using Stepdash::Step;

class RaceSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LevelManager::ResetOverrides();
    scenes::RegisterRaceScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    LevelManager::ResetOverrides();
    Stepdash::Character_LevelOfDetail::switchedOn = true;
  }

  static void Load(int level) {
    LevelManager::levelOverride = level;
    engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
    Frames(1);
  }
};

TEST_F(RaceSceneTest, BuildsTheLevelsCourseAndLoadsThePlay) {
  Load(30);
  Stairs* stairs = Stairs::Instance();
  ASSERT_NE(stairs, nullptr);
  ASSERT_EQ(stairs->StepCount(), 301);
  EXPECT_FALSE(stairs->flightOfStepsList.empty()) << "the generator replaced the scene's flights";

  Stepdash::StepSpawner* spawner = stairs->stepSpawner.Get();
  ASSERT_NE(spawner, nullptr);
  ASSERT_EQ(spawner->steps.size(), 301u);
  for (int i = 0; i < 301; ++i) {
    Step* step = spawner->GetStep(i);
    ASSERT_NE(step, nullptr) << i;
    EXPECT_EQ(step->stepIndex, i);
    EXPECT_EQ(step->CenterWorld(), stairs->steps[static_cast<size_t>(i)].center);
    auto* collider = step->GetComponentInChildren<Stepdash::StepCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->step.Get(), step);
    EXPECT_EQ(engine::Layers::LayerToName(collider->gameObject()->layer()), "Ground");

    // A ground ray dropped on the step's top centre finds this step.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(step->TopCenter() + engine::Vector3(0, 0.1f, 0),
                                         engine::Vector3::down(), hit, 1,
                                         engine::LayerMask::GetMask({"Ground"})))
        << i;
    ASSERT_NE(hit.collider, nullptr);
    const auto* hitStep = hit.collider->GetComponent<Stepdash::StepCollider>();
    ASSERT_NE(hitStep, nullptr);
    EXPECT_EQ(hitStep->step.Get(), step);
    EXPECT_NEAR(hit.distance, 0.1f, 1e-3f);
  }

  // The links were generated after the course and filled into the lookup on
  // the first frame.
  const Stepdash::Stairs_JumpLinks* links = stairs->stairs_JumpLinks.Get();
  ASSERT_NE(links, nullptr);
  ASSERT_FALSE(links->JumpLinks().empty());
  EXPECT_EQ(links->GetJumpLinks(links->JumpLinks().front().startStepIndex).size(), 1u);

  const engine::Vector3 foot = stairs->LastStep().bottomFrontCenter;
  ASSERT_NE(Stepdash::KillYPlane::Instance(), nullptr);
  EXPECT_EQ(Stepdash::KillYPlane::Instance()->Position(), foot);
  EXPECT_EQ(engine::GameObject::Find("LevelEnd")->transform()->position(), foot);
  EXPECT_EQ(engine::GameObject::Find("LevelEnd")->transform()->rotation(),
            stairs->LastStep().rotation);

  ASSERT_NE(Game::Instance(), nullptr);
  EXPECT_TRUE(Game::Instance()->IsGameLoadedAtLeastOnce());
  EXPECT_EQ(Game::Instance()->State(), GameFramework::EGameState::Cover);
  ASSERT_NE(engine::Camera::main(), nullptr);
  const engine::Vector3 eye = engine::Camera::main()->transform()->position();
  EXPECT_GT(eye.y, 0);
  EXPECT_LT(eye.z, 0) << "behind the first step";
}

TEST_F(RaceSceneTest, AReloadBuildsTheSameCourse) {
  Load(12);
  const std::vector<Stepdash::StepDescription> before = Stairs::Instance()->steps;
  Game::Instance()->GameStart();
  Game::Instance()->GameOver();
  Frames(10);
  ASSERT_TRUE(Game::Instance()->CanRestart());
  Game::Instance()->Restart();
  Frames(2);
  const Stairs* after = Stairs::Instance();
  ASSERT_NE(after, nullptr);
  ASSERT_EQ(after->steps.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(after->steps[i].center, before[i].center) << i;
  EXPECT_EQ(Game::Instance()->State(), GameFramework::EGameState::Cover);
  EXPECT_EQ(after->stepSpawner->steps.size(), before.size());
}

TEST_F(RaceSceneTest, ReloadingMidRaceLeavesNoContactNamingAGoneBody) {
  // A seeded race reloaded while the opponents run, push and tumble: each
  // reload frees every racer's figure, and nothing in the physics world may
  // still name one (a wake-up through such a contact writes into freed memory).
  engine::PhysicsWorld::SetMembershipChecks(true);
  const int64_t faults = engine::PhysicsWorld::membershipFaults();
  LevelManager::reseedOverride = 13;
  for (int frames : {60, 150}) {
    Load(13);
    Game::Instance()->GameStart();
    Frames(frames);
  }
  Load(13);
  engine::PhysicsWorld::SetMembershipChecks(false);
  EXPECT_EQ(engine::PhysicsWorld::membershipFaults(), faults);
}

TEST_F(RaceSceneTest, FallenOpponentsLeaveThePhysicsAndFinishedOnesFreezeOnceAtRest) {
  // Whole figures only: the waiting player would soon have the field run on
  // their hips alone, which takes limbs out of the world too.
  Stepdash::Character_LevelOfDetail::switchedOn = false;
  LevelManager::reseedOverride = 4;
  Load(6);
  Game::Instance()->GameStart();
  Frames(100);
  std::vector<Stepdash::Character*> characters;
  engine::FindObjectsOfType(characters);
  ASSERT_EQ(characters.size(), 6u);
  const Stepdash::PlayerManager* players = Stepdash::PlayerManager::Instance();
  ASSERT_NE(players, nullptr);
  std::vector<Stepdash::Character*> opponents;
  Stepdash::Character* human = nullptr;
  for (Stepdash::Character* c : characters) {
    if (players->IsMainPlayer(c->player.Get())) {
      human = c;
    } else {
      opponents.push_back(c);
    }
  }
  ASSERT_NE(human, nullptr);
  ASSERT_EQ(opponents.size(), 5u);
  auto kinematicBodies = [](const Stepdash::Character* c) {
    int n = 0;
    for (const auto& body : c->model->rigidbodies) n += body->isKinematic() ? 1 : 0;
    return n;
  };
  Stepdash::Character* fallen = opponents[0];
  Stepdash::Character* finisher = opponents[1];
  ASSERT_EQ(kinematicBodies(finisher), 0) << "the opponents are running";
  engine::PhysicsWorld& world = engine::Scene::Active().System<engine::PhysicsWorld>();
  const int bodies = world.bodyCount();
  const int figureBodies = static_cast<int>(fallen->model->rigidbodies.size());
  ASSERT_GT(figureBodies, 1);

  fallen->Kill();
  finisher->NotifyReachLevelEnd();
  Frames(1);
  EXPECT_FALSE(fallen->model->gameObject()->activeInHierarchy());
  EXPECT_EQ(world.bodyCount(), bodies - figureBodies);
  EXPECT_EQ(kinematicBodies(finisher), 0) << "still dropping into the basin";
  // At rest on the course or not, it is frozen when its time is up.
  Frames(5 * 50);
  EXPECT_EQ(kinematicBodies(finisher), figureBodies);
  EXPECT_EQ(world.bodyCount(), bodies - figureBodies);
  for (Stepdash::Character* c : {opponents[2], opponents[3], opponents[4]})
    EXPECT_EQ(kinematicBodies(c), 0);

  // The player's figure stays in the world when it falls: the camera watches it.
  human->Kill();
  Frames(2);
  EXPECT_TRUE(human->model->gameObject()->activeInHierarchy());
}

TEST_F(RaceSceneTest, TheFieldRunsOnItsLegsRoundACrowdedHairpin) {
  // Level 15's fifteen racers reach its first hairpin bunched together.
  // Feet that gripped the treads were dragged behind the running hips, and
  // much of the field went round the turn sitting or sprawled: a pile of
  // racers on the picture, though none was held up.
  LevelManager::reseedOverride = 3;
  Load(15);
  Game::Instance()->GameStart();
  std::vector<Stepdash::Character*> characters;
  engine::FindObjectsOfType(characters);
  ASSERT_EQ(characters.size(), 15u);
  auto thigh = [](const Stepdash::Character* c, packages::ragdoll::Bone bone) {
    const std::string name = packages::ragdoll::BoneName(bone);
    for (const auto& body : c->model->rigidbodies) {
      if (body && body->gameObject()->name() == name) return body.Get();
    }
    return static_cast<engine::Rigidbody*>(nullptr);
  };
  int folded = 0;
  int samples = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    if (frame < 50) continue;
    for (const Stepdash::Character* c : characters) {
      const engine::Rigidbody* hips = c->model->rigidbodyRoot.Get();
      const engine::Rigidbody* left = thigh(c, packages::ragdoll::Bone::LeftUpperLeg);
      const engine::Rigidbody* right = thigh(c, packages::ragdoll::Bone::RightUpperLeg);
      if (!c->isAlive || !hips || !left || !right) continue;
      // Both thighs swung far off the vertical: a runner's stride keeps
      // them within some forty degrees of it.
      auto off = [](const engine::Rigidbody* leg) {
        return engine::Vector3::Angle(leg->rotation() * engine::Vector3::down(),
                                      engine::Vector3::down());
      };
      if (off(left) > 65 && off(right) > 65) ++folded;
      ++samples;
    }
  }
  ASSERT_GT(samples, 0);
  EXPECT_LT(folded, samples * 15 / 100) << folded << " of " << samples << " sat or sprawled";
}

}  // namespace
