/*
 * Checks the finish of a course from three sides: how a basin and a box of scattered copies are
 * laid out from their parameters, what happens when a body drops into the trigger volume, and when
 * the confetti turns on. The layout tests call ApplyParameters and read the resulting transforms
 * straight away. The trigger tests build a running game, drop balls from just above the volume and
 * step 50 frames before reading the character and the game. A ball leads to its racer through the
 * move collider, the model and the character, and the racer's ground sensor supplies the step that
 * decides between finishing and dying.
 */
#include "course/level_end.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "characters/character.h"
#include "characters/character_body.h"
#include "characters/character_body_ground_sensor.h"
#include "characters/character_model.h"
#include "characters/character_move_collider.h"
#include "course/level_end_confetti_activator.h"
#include "course/level_end_pool.h"
#include "course/level_end_trigger.h"
#include "course/scatter_box.h"
#include "course/stairs.h"
#include "course/step.h"
#include "course/step_spawner.h"
#include "course_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game_flow/game.h"
#include "presentation/activator.h"
#include "standings/player.h"
#include "standings/player_manager.h"

namespace course_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Kestrel::LevelEndPool;
using Kestrel::ScatterBox;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Holds a pool that is both moved and turned, so a part placed in world space where local space is
// meant, or the other way round, shows up as a wrong number.
class LevelEndPoolTest : public CourseTest {
 protected:
  // With `withParts` false the part references stay unset, which is the case of a pool with
  // nothing to place.
  LevelEndPool* MakePool(bool withParts = true) {
    GameObject* object = GameObject::Create("Pool");
    // Placed and turned like a finish at the foot of a turning staircase.
    object->transform()->SetPosition({4, -20, 30});
    object->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* pool = object->AddComponent<LevelEndPool>();
    if (!withParts) return pool;
    // The list holds pointers to the pool's own reference fields, so the loop fills them in place.
    // Each part becomes a child of the pool, which lets the tests compare local positions and
    // scales without undoing the pool's turn.
    for (auto* part : {&pool->ground, &pool->borderFront, &pool->borderBack, &pool->borderLeft,
                       &pool->borderRight, &pool->killYPlane, &pool->levelEndTrigger}) {
      *part = GameObject::Create("Part", object->transform())->transform();
    }
    return pool;
  }
};

TEST_F(LevelEndPoolTest, LaysTheDefaultBasinOutUnderItsOrigin) {
  LevelEndPool* pool = MakePool();
  // Detached from the pool, the kill plane no longer inherits its position or turn, so the pool
  // has to place it in world space. That is why it is missing from the table of local values and
  // is checked on its own.
  pool->killYPlane->SetParent(nullptr);
  pool->ApplyParameters(LevelEndPool::Parameters{});
  struct Part {
    const char* name;
    engine::Transform* transform;
    Vector3 position;
    Vector3 scale;
  };
  const Part parts[] = {
      {"ground", pool->ground.Get(), {0, -3.05f, 0}, {18, 0.1f, 25}},
      {"front", pool->borderFront.Get(), {0, -1.55f, 13}, {20, 3.1f, 1}},
      {"back", pool->borderBack.Get(), {0, -1.55f, -13}, {20, 3.1f, 1}},
      {"left", pool->borderLeft.Get(), {-9.5f, -1.55f, 0}, {1, 3.1f, 25}},
      {"right", pool->borderRight.Get(), {9.5f, -1.55f, 0}, {1, 3.1f, 25}},
      {"trigger", pool->levelEndTrigger.Get(), {0, -1.5f, 0}, {18, 3, 25}},
  };
  for (const Part& p : parts) {
    ExpectNear(p.transform->localPosition(), p.position, p.name);
    ExpectNear(p.transform->localScale(), p.scale, p.name);
  }
  // The kill height lies just under the floor, upright whatever the pool's turn.
  ExpectNear(pool->killYPlane->position(), pool->transform()->TransformPoint({0, -3.1f, 0}),
             "kill plane");
  // The pool is turned by 90 degrees, so a kill plane that copied the pool's rotation would be off
  // by 90 here.
  EXPECT_NEAR(
      engine::Quaternion::Angle(pool->killYPlane->rotation(), engine::Quaternion::Identity()), 0,
      1e-3f);
  EXPECT_FLOAT_EQ(pool->WidthWithBorders(), 20);
  EXPECT_FLOAT_EQ(pool->DepthWithBorders(), 26);
  EXPECT_FLOAT_EQ(pool->HeightWithGround(), 3.1f);
}

TEST_F(LevelEndPoolTest,
       FrontAndBackWallsKeepTheirLengthWhateverTheBorderAndMissingPartsAreSkipped) {
  // One wall and the floor are unset on purpose: the parts that remain must still get their
  // places.
  LevelEndPool* pool = MakePool();
  pool->borderLeft.Reset();
  pool->ground.Reset();
  LevelEndPool::Parameters p;
  p.width = 10;
  p.depth = 8;
  p.height = 2;
  p.groundHeight = 0.5f;
  p.borderSize = 3;
  pool->ApplyParameters(p);
  // The front wall is 10 + 2 = 12 long although the borders are 3 thick, so it is shorter than the
  // full outer width of 10 + 2 * 3 = 16 checked below. Its centre is at 8 / 2 + 3 / 2 = 5.5 and
  // its height is 2 + 0.5.
  ExpectNear(pool->borderFront->localScale(), {12, 2.5f, 3}, "front");
  ExpectNear(pool->borderFront->localPosition(), {0, -1.25f, 5.5f}, "front");
  ExpectNear(pool->borderRight->localPosition(), {6.5f, -1.25f, 0}, "right");
  EXPECT_FLOAT_EQ(pool->WidthWithBorders(), 16);
  EXPECT_FLOAT_EQ(pool->Depth(), 8);

  MakePool(false)->ApplyParameters(p);  // nothing to place, nothing to fail
}

// The default counts give 1000 copies in a unit box with cells of 0.1. Copies sit at cell centres,
// so the outermost ones are at 0.5 - 0.05 = 0.45 from the middle.
TEST_F(CourseTest, AScatterBoxFillsItsCellsAndReusesItsCopies) {
  GameObject* object = GameObject::Create("Balls");
  object->transform()->SetPosition({0, 5, 0});
  auto* box = object->AddComponent<ScatterBox>();
  box->prefabToScatter = engine::Template{"Ball", [](GameObject&) {}};
  box->ApplyParameters(ScatterBox::Parameters{});
  ASSERT_EQ(box->scatteredInstances.size(), 1000u);
  // Both start beyond the far end of the expected range, so the first value read replaces them.
  float low = 1, high = -1;
  for (const auto& ref : box->scatteredInstances) {
    engine::Transform* t = ref->transform();
    ASSERT_EQ(t->parent(), object->transform());
    ExpectNear(t->localScale(), {0.1f, 0.1f, 0.1f}, "cell scale");
    for (float v : {t->localPosition().x, t->localPosition().y, t->localPosition().z}) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  EXPECT_NEAR(low, -0.45f, 1e-5f);
  EXPECT_NEAR(high, 0.45f, 1e-5f);
  // x outermost, then y, then z: the second copy is one cell up the depth.
  ExpectNear(box->scatteredInstances[1]->transform()->localPosition(), {-0.45f, -0.45f, -0.35f},
             "second");
  ExpectNear(box->CellSize(), {0.1f, 0.1f, 0.1f}, "cell size");

  std::vector<GameObject*> first;
  // These are the copies that should survive, since 5 * 5 * 5 = 125 are needed next. They are kept
  // as plain pointers because the test compares identity, not content.
  for (size_t i = 0; i < 125; ++i) first.push_back(box->scatteredInstances[i].Get());
  // Index 500 is past the 125 that remain. A Ref is used here because it tests false once its
  // object is destroyed, which a plain pointer could not show.
  const engine::Ref<GameObject> spare = box->scatteredInstances[500];
  engine::DestroyImmediate(first[3]);
  ScatterBox::Parameters fewer;
  fewer.widthCount = fewer.depthCount = fewer.heightCount = 5;
  box->ApplyParameters(fewer);
  ASSERT_EQ(box->scatteredInstances.size(), 125u);
  for (size_t i = 0; i < 125; ++i) {
    // The pointer at 3 belongs to the copy destroyed above, so it says nothing about reuse; that
    // slot is checked separately for a new copy.
    if (i == 3) continue;
    EXPECT_EQ(box->scatteredInstances[i].Get(), first[i]) << i;
  }
  EXPECT_TRUE(box->scatteredInstances[3]) << "a destroyed copy is made again";
  EXPECT_FALSE(spare) << "the surplus is destroyed";
  ExpectNear(box->scatteredInstances[0]->transform()->localScale(), {0.2f, 0.2f, 0.2f},
             "bigger cells");
  // Counting children as well as list entries catches surplus copies dropped from the list but
  // left in the scene.
  EXPECT_EQ(object->transform()->childCount(), 125);
}

// Racers reduced to what the finish reads: a character with its owner, the
// last step its ground sensor walked on, and a falling ball carrying the
// move collider of its figure. The course is a straight flight of 20 steps
// (0 to 19) well away from the basin.
class LevelEndTriggerTest : public CourseTest {
 protected:
  static constexpr int kLastStep = 19;

  void SetUp() override {
    CourseTest::SetUp();
    Stepdash::Stairs* stairs = MakeStairs({Stepdash::FlightOfSteps{kLastStep, 0}});
    stairs->transform()->SetPosition({100, 0, 0});
    // The staircase was moved after MakeStairs had laid it out, so the layout is worked out again
    // before the steps are spawned from it.
    stairs->ComputeStairsInfos();
    spawner = Spawn(stairs);
    game = GameObject::Create("Game")->AddComponent<GameFramework::Game>();
    players = GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    GameObject* volume = GameObject::Create("LevelEndTrigger");
    volume->transform()->SetPosition({0, -1.5f, 0});
    // Centred at -1.5 and 3 high, the volume reaches from y = -3 up to y = 0, and it spans x from
    // -9 to 9. The tests choose their x values by these bounds.
    volume->transform()->SetLocalScale({18, 3, 25});
    volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
    volume->AddComponent<Stepdash::LevelEndTrigger>();
    game->CallFirstLoadGame();
    game->GameStart();
  }

  // `lastStep` -1: the racer never stood on a step. `flownOver`: the last
  // step its ground ray found, passing over it in a fall (-1: `lastStep`).
  Stepdash::Character* MakeRacer(bool main, float x, int lastStep = kLastStep, int flownOver = -1) {
    // Builds the links by hand in both directions where they are needed: player and character
    // point at each other, as do body and sensor. A link left out would break the way from the
    // ball to the racer's last step.
    GameObject* root = GameObject::Create("Racer");
    auto* player = root->AddComponent<Stepdash::Player>();
    auto* character = root->AddComponent<Stepdash::Character>();
    player->character = character;
    character->player = player;
    auto* body = root->AddComponent<Stepdash::CharacterBody>();
    auto* sensor = root->AddComponent<Stepdash::CharacterBody_GroundSensor>();
    body->character = character;
    body->groundSensor = sensor;
    sensor->body = body;
    character->body = body;
    if (lastStep >= 0)
      sensor->lastWalkedStep = sensor->lastStoodOnStep = spawner->GetStep(lastStep);
    // Comes after the line that sets both fields and overwrites just the walked step, so the
    // racer's stood-on step and walked step differ.
    if (flownOver >= 0) sensor->lastWalkedStep = spawner->GetStep(flownOver);
    if (main) players->SetMainPlayer(player);
    auto* model = root->AddComponent<Stepdash::CharacterModel>();
    model->character = character;
    // The ball has no parent and is not under the racer's object. Its move collider is what ties
    // it to the character, by way of the model.
    GameObject* hips = MakeBall("Hips", x);
    hips->AddComponent<Stepdash::Character_MoveCollider>()->characterModel = model;
    return character;
  }

  static GameObject* MakeBall(const char* name, float x) {
    GameObject* ball = GameObject::Create(name);
    // The ball starts at y = 1 with a radius of 0.3, so it begins clear of the volume, whose top
    // is at 0, and has to fall 0.7 before it touches it.
    ball->transform()->SetPosition({x, 1, 0});
    ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    return ball;
  }

  Stepdash::StepSpawner* spawner = nullptr;
  GameFramework::Game* game = nullptr;
  Stepdash::PlayerManager* players = nullptr;
};

TEST_F(LevelEndTriggerTest, TheMainPlayerFallingInCompletesTheLevel) {
  Stepdash::Character* player = MakeRacer(true, 0);
  int reached = 0;
  // Counting the calls, not just noting one, makes sure that the ball staying inside the volume
  // for many frames still reports a single arrival.
  player->onCharacterReachedLevelEnd.Subscribe([&reached] { ++reached; });
  Frames(50);
  EXPECT_TRUE(player->HasReachedlevelEnd());
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(game->IsLevelCompleted());
}

TEST_F(LevelEndTriggerTest, AnOpponentFinishesWithoutCompletingAndLooseBallsDoNothing) {
  Stepdash::Character* opponent = MakeRacer(false, 3);
  // At x = 40 it falls well outside the volume, which ends at x = 9, so it cannot finish and
  // whatever the game does comes from the opponent.
  MakeRacer(true, 40);  // the main player is elsewhere
  MakeBall("LevelEndPoolBall", -3);
  Frames(50);
  EXPECT_TRUE(opponent->HasReachedlevelEnd());
  EXPECT_FALSE(game->IsLevelCompleted());
}

TEST_F(LevelEndTriggerTest, OnlyARacerFromTheLastStepsFinishesAnyOtherHasFallen) {
  // Five steps before the final one is the farthest that still finishes.
  struct Case {
    int lastStep;
    bool finishes;
    int flownOver = -1;
  };
  // The last case stood on step 3 and only passed over the final step, high
  // up, on its way down.
  const std::vector<Case> cases{{kLastStep, true}, {kLastStep - 5, true}, {kLastStep - 6, false},
                                {3, false},        {-1, false},           {3, false, kLastStep}};
  std::vector<Stepdash::Character*> racers;
  for (size_t i = 0; i < cases.size(); ++i) {
    // Places the six racers at x = -8, -5, -2, 1, 4 and 7, all inside the volume and far enough
    // apart that balls of radius 0.3 do not touch.
    racers.push_back(MakeRacer(false, -8.0f + 3.0f * i, cases[i].lastStep, cases[i].flownOver));
  }
  MakeRacer(true, 40);  // the main player is elsewhere
  Frames(50);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("last step " + std::to_string(cases[i].lastStep));
    EXPECT_EQ(racers[i]->HasReachedlevelEnd(), cases[i].finishes);
    EXPECT_EQ(racers[i]->IsAlive(), cases[i].finishes)
        << "a racer falling in from up the course dies";
  }
  EXPECT_FALSE(game->IsLevelCompleted());
}

TEST_F(LevelEndTriggerTest, TheMainPlayerDroppingInFromUpTheCourseIsAGameOver) {
  Stepdash::Character* player = MakeRacer(true, 0, 3);
  Frames(50);
  EXPECT_FALSE(player->HasReachedlevelEnd());
  EXPECT_FALSE(player->IsAlive());
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_FALSE(game->IsLevelCompleted());
}

TEST_F(LevelEndTriggerTest, ADeadPlayerTumblingInDoesNotFinish) {
  Stepdash::Character* player = MakeRacer(true, 0);
  // Killed before any frame runs, with a last step that would otherwise finish, so being dead is
  // the one thing that stops the arrival.
  player->Kill();
  ASSERT_TRUE(game->IsGameOver());
  Frames(50);
  EXPECT_FALSE(player->HasReachedlevelEnd());
  EXPECT_FALSE(game->IsLevelCompleted())
      << "a racer that died on the way cannot complete the level";
}

TEST_F(CourseTest, ConfettiIsOffUntilTheLevelIsCompleted) {
  auto* game = GameObject::Create("Game")->AddComponent<GameFramework::Game>();
  GameObject* finish = GameObject::Create("LevelEnd");
  // The object stays inactive while its components are added and linked, so the confetti activator
  // has its `activator` set when the object is switched on.
  finish->SetActive(false);
  finish->AddComponent<Stepdash::LevelEnd>();
  GameObject* confetti = GameObject::Create("Confetti", finish->transform());
  auto* activator = finish->AddComponent<Stepdash::Activator>();
  activator->activationGroups.resize(2);
  // Group 0 is left empty and the confetti goes in group 1, so choosing the first group shows
  // nothing.
  activator->activationGroups[1].objects.push_back(confetti);
  finish->AddComponent<Kestrel::LevelEndConfettiActivator>()->activator = activator;
  finish->SetActive(true);
  EXPECT_FALSE(confetti->activeSelf());
  game->CallFirstLoadGame();
  game->GameStart();
  // A lost game must leave the confetti off, which shows that the end of a game alone does not
  // turn it on.
  game->GameOver();
  EXPECT_FALSE(confetti->activeSelf());
  game->LevelCompleted();
  EXPECT_TRUE(confetti->activeSelf());

  auto* end = finish->GetComponent<Stepdash::LevelEnd>();
  end->SetPosition({1, 2, 3});
  end->SetRotation(engine::Quaternion::Euler(0, 30, 0));
  ExpectNear(end->Position(), {1, 2, 3}, "level end position");
  EXPECT_NEAR(end->Rotation().eulerAngles().y, 30, 1e-3f);
}

}  // namespace
}  // namespace course_test
