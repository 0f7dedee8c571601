/*
 * Checks how LevelManager counts levels, maps a stored level to a course number around skipped
 * ones, and derives the random seed from that course. The level lives in the key-value store,
 * while the manager object supplies the skips and the leveling switch, so many tests set a level
 * and then add a manager. Static overrides can replace the stored level or the clock. Seeds are
 * compared by the numbers drawn after them.
 */
#include "game_flow/level_manager.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/game.h"
#include "game_flow_fixture.h"

using engine::KeyValueStore;
using game_flow_test::GameFlowTest;
using GameFramework::Game;
using GameFramework::SimpleGame::LevelManager;

namespace {

class LevelManagerTest : public GameFlowTest {
 protected:
  LevelManager* MakeManager(std::vector<int> skips = {}) {
    // The object stays inactive until the skips are in place, so whatever the component does on
    // activation already sees them.
    auto* object = engine::GameObject::Create("Level Manager");
    object->SetActive(false);
    auto* manager = object->AddComponent<LevelManager>();
    manager->levelsToSkip = std::move(skips);
    object->SetActive(true);
    return manager;
  }

  // The first draws after a seeding, to compare two seedings.
  static std::vector<int> Draws() {
    // Drawing moves the generator on, so each comparison seeds again right before its call. Four
    // numbers from a wide range make a chance match very unlikely.
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(engine::Random::Range(0, 1000000));
    return out;
  }
};

}  // namespace

TEST_F(LevelManagerTest, LevelGrowsAfterCompletionAndSkipButNotAfterGameOver) {
  Game* game = MakeGame();
  MakeManager();
  EXPECT_EQ(LevelManager::Level(), 1);
  EXPECT_FALSE(KeyValueStore::HasKey("SimpleGame_Level"));  // reading writes nothing

  int levelSeenByListeners = 0;
  engine::Subscription s(Game::onGameStateChange,
                         [&] { levelSeenByListeners = LevelManager::Level(); });
  game->CallFirstLoadGame();
  game->GameStart();
  game->GameOver();
  EXPECT_EQ(LevelManager::Level(), 1);
  game->LevelCompleted();  // completion after a game over still counts
  // The listener ran during the state change and still read level 1: the level grows after
  // listeners are told, so they see the level just played.
  EXPECT_EQ(levelSeenByListeners, 1);
  EXPECT_EQ(LevelManager::Level(), 2);
  EXPECT_EQ(KeyValueStore::GetInt("SimpleGame_Level"), 2);

  game->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  // The restart and the second start put the game back in play, so the skip has a current level to
  // leave and takes 2 to 3.
  game->Restart();
  game->GameStart();
  game->SkipCurrentLevel();
  EXPECT_EQ(LevelManager::Level(), 3);

  // The level outlives the store being closed and opened again.
  KeyValueStore::Close();
  // Reopening the same file means that the level read next comes from disk and not from memory.
  ASSERT_TRUE(KeyValueStore::Open(dataDir + "/" + KeyValueStore::kFileName));
  EXPECT_EQ(LevelManager::Level(), 3);
}

TEST_F(LevelManagerTest, StoredLevelMapsToItsCourseAroundTheSkips) {
  struct Case {
    const char* name;
    std::vector<int> skips;
    std::vector<int> courses;  // of stored levels 1, 2, 3, ...
  };
  // With skips 3 and 4, stored levels 1 and 2 keep their numbers, stored 3 passes over both skips
  // to course 5, and stored 4 gives 6. Order and repeats in the list make no difference, and
  // neither do 0 and -2, which lie below the first course.
  const Case cases[] = {
      {"no skips", {}, {1, 2, 3, 4}},
      {"one skip", {2}, {1, 3, 4, 5}},
      {"consecutive skips", {3, 4}, {1, 2, 5, 6}},
      {"unsorted with repeats", {4, 3, 4, 3}, {1, 2, 5, 6}},
      {"numbers no course has", {0, -2, 2}, {1, 3, 4, 5}},
      {"skip the first course", {1}, {2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset drops the previous case's manager, so the static calls below are answered by the
    // one made for this case.
    engine::Engine::Reset();
    LevelManager* manager = MakeManager(c.skips);
    for (size_t i = 0; i < c.courses.size(); ++i) {
      const int stored = static_cast<int>(i) + 1;
      // The mapping is checked twice: directly on the manager, then through the static call that
      // reads the level from the store.
      EXPECT_EQ(manager->ComputeLevelWithoutSkip(stored), c.courses[i])
          << "stored level " << stored;
      LevelManager::SetLevel(stored);
      EXPECT_EQ(LevelManager::Level_WithoutSkip(), c.courses[i]);
    }
  }
}

TEST_F(LevelManagerTest, SeedIsTheGivenSeedPlusTheCourseNumber) {
  LevelManager::SetLevel(5);
  MakeManager({2});  // stored 5 builds course 6

  // The course number is added, not the stored level: 100 + 6 = 106, where the stored 5 would have
  // given 105.
  LevelManager::SetRandomSeedToLevelIndex_WithoutSkip(100);
  const std::vector<int> seeded = Draws();
  engine::Random::InitState(106);
  EXPECT_EQ(seeded, Draws());

  // The next level's course comes from the next seed.
  LevelManager::SetLevel(6);
  LevelManager::SetRandomSeedToLevelIndex_WithoutSkip(100);
  const std::vector<int> next = Draws();
  engine::Random::InitState(107);
  EXPECT_EQ(next, Draws());
  EXPECT_NE(seeded, next);

  // A designer seed near the top wraps instead of overflowing.
  LevelManager::SetRandomSeedToLevelIndex_WithoutSkip(INT_MAX);
  const std::vector<int> wrapped = Draws();
  // Stored level 6 is course 7. INT_MAX + 1 wraps to INT_MIN, and the remaining 6 give INT_MIN +
  // 6.
  engine::Random::InitState(INT_MIN + 6);
  EXPECT_EQ(wrapped, Draws());
}

TEST_F(LevelManagerTest, WithoutAManagerThereIsNoLevelingAndNoSkip) {
  LevelManager::SetLevel(4);
  EXPECT_FALSE(LevelManager::UseLeveling());
  EXPECT_EQ(LevelManager::Level_WithoutSkip(), 4);
  // Without a manager the stored 4 was returned as it stood; with course 1 skipped, the same
  // stored level now means course 5.
  LevelManager* manager = MakeManager({1});
  EXPECT_TRUE(LevelManager::UseLeveling());
  EXPECT_EQ(LevelManager::Level_WithoutSkip(), 5);
  // A manager that exists but has leveling switched off counts as no leveling.
  manager->leveling = false;
  EXPECT_FALSE(LevelManager::UseLeveling());
}

TEST_F(LevelManagerTest, LevelOverrideReplacesTheStoreAndNeverWritesIt) {
  Game* game = MakeGame();
  MakeManager();
  LevelManager::SetLevel(3);
  LevelManager::levelOverride = 12;
  EXPECT_EQ(LevelManager::Level(), 12);
  EXPECT_EQ(LevelManager::Level_WithoutSkip(), 12);
  game->CallFirstLoadGame();
  game->GameStart();
  game->LevelCompleted();
  // The completion raised the override itself from 12 to 13, while the stored 3 stayed; dropping
  // the override brings that 3 back.
  EXPECT_EQ(LevelManager::Level(), 13);
  EXPECT_EQ(KeyValueStore::GetInt("SimpleGame_Level"), 3);
  LevelManager::levelOverride.reset();
  EXPECT_EQ(LevelManager::Level(), 3);
}

TEST_F(LevelManagerTest, ReseedOverrideReplacesTheClock) {
  LevelManager::reseedOverride = 77;
  engine::Random::InitState(1);
  // The same four draws as after a plain InitState(77) prove that the tick count had no part in
  // the seed.
  LevelManager::ReseedFromTickCount();
  const std::vector<int> reseeded = Draws();
  engine::Random::InitState(77);
  EXPECT_EQ(reseeded, Draws());
}

TEST_F(LevelManagerTest, StoredLevelBelowOneReadsAsLevelOne) {
  // The capture must be open before the level is read, because the warning is logged during that
  // read.
  engine::ScopedLogCapture log;
  KeyValueStore::SetInt("SimpleGame_Level", -4);
  EXPECT_EQ(LevelManager::Level(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "LevelManager : Level : stored level -4"), 1);
}

TEST_F(LevelManagerTest, FirstFrameTellsWhetherLevelingIsUsed) {
  int raised = 0;
  // The handler adds 1 when leveling is in use and 100 when it is not, so a final sum of 1 means
  // one event, raised with leveling on. Two such events would give 2, and one in the wrong state
  // 100.
  engine::Subscription s(LevelManager::onUseLevelingChange,
                         [&] { raised += LevelManager::UseLeveling() ? 1 : 100; });
  MakeManager();
  // Activating the manager raises nothing by itself; the event waits for the first frames, which
  // leaves other objects time to subscribe.
  EXPECT_EQ(raised, 0);
  Frames(2);
  EXPECT_EQ(raised, 1);
}
