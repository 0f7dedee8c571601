/*
 * Checks what a racer's death and finish do to the whole play, and when the kill plane ends a run.
 * The CharacterTest cases drive the `Character` directly and then read both the per-racer event
 * counters and the game's state, so they show which events reach the game. The two RacersTest
 * cases build their own scene around the plane instead.
 */
#include <gtest/gtest.h>

#include "characters/character_kill_y.h"
#include "characters/kill_y_plane.h"
#include "characters_fixture.h"
#include "engine/core/log.h"

namespace characters_test {
namespace {

using engine::Vector3;

class CharacterTest : public RacersTest {
 protected:
  // The order matters: `Count` tells the racers apart by comparing with `human.character`, so both
  // racers must exist before either is counted.
  void SetUp() override {
    RacersTest::SetUp();
    game = MakeStartedGame();
    players = engine::GameObject::Create("PlayerManager")->AddComponent<Stepdash::PlayerManager>();
    human = MakeRacer();
    opponent = MakeRacer();
    players->SetMainPlayer(human.player);
    Count(human);
    Count(opponent);
  }

  struct Counts {
    int killed = 0;
    int finished = 0;
  };
  void Count(const TestRacer& r) {
    // The handlers keep a raw pointer into the fixture, so the counters must be fixture members
    // and not locals.
    Counts* c = r.character == human.character ? &humanCounts : &opponentCounts;
    r.character->onCharacterKilled.Subscribe([c] { ++c->killed; });
    r.character->onCharacterReachedLevelEnd.Subscribe([c] { ++c->finished; });
  }

  GameFramework::Game* game = nullptr;
  Stepdash::PlayerManager* players = nullptr;
  TestRacer human;
  TestRacer opponent;
  Counts humanCounts;
  Counts opponentCounts;
};

TEST_F(CharacterTest, OpponentDeathNeverEndsThePlay) {
  opponent.character->Kill();
  EXPECT_FALSE(opponent.character->IsAlive());
  EXPECT_EQ(opponentCounts.killed, 1);
  EXPECT_FALSE(game->IsGameOver());
  // A racer that is already dead reports the finish here; the level must stay open all the same.
  opponent.character->NotifyReachLevelEnd();
  EXPECT_FALSE(game->IsLevelCompleted());
}

TEST_F(CharacterTest, MainPlayerDeathEndsThePlayOnce) {
  engine::ScopedLogCapture log;
  human.character->Kill();
  // The second kill must raise nothing: one event and one GameOver log line in total.
  human.character->Kill();
  EXPECT_EQ(humanCounts.killed, 1);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameFramework : Game : GameOver"), 1);
}

TEST_F(CharacterTest, MainPlayerFinishCompletesTheLevelOnceEvenInLastPlace) {
  // The opponent finishes first, which puts the human last. The log capture opens only afterwards,
  // so the single LevelCompleted line belongs to the human.
  opponent.character->NotifyReachLevelEnd();
  engine::ScopedLogCapture log;
  human.character->NotifyReachLevelEnd();
  human.character->NotifyReachLevelEnd();
  EXPECT_EQ(humanCounts.finished, 1);
  EXPECT_TRUE(human.character->HasReachedlevelEnd());
  EXPECT_TRUE(game->IsLevelCompleted());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameFramework : Game : LevelCompleted"), 1);
}

TEST_F(CharacterTest, DestroyedMainPlayerIsNoLongerMain) {
  EXPECT_TRUE(players->IsMainPlayer(human.player));
  EXPECT_FALSE(players->IsMainPlayer(opponent.player));
  EXPECT_FALSE(players->IsMainPlayer(nullptr));
  // The manager must answer null after this, not hand out a pointer to the destroyed player.
  engine::DestroyImmediate(human.player->gameObject());
  EXPECT_EQ(players->MainPlayer(), nullptr);
}

// The kill height is the plane's world height; the check runs each frame.
TEST_F(RacersTest, KillHeight) {
  struct Case {
    const char* what;
    bool started;
    bool finished;
    float y;
    bool killed;
  };
  // The limit is inclusive: at -74.9 the racer lives, at exactly -75 it dies. The last two rows
  // lie well below the plane and survive only because of the game or racer state.
  const Case cases[] = {
      {"above the plane", true, false, -74.9f, false},
      {"exactly at the plane", true, false, -75, true},
      {"below the plane", true, false, -90, true},
      {"finished below the plane", true, true, -90, false},
      {"before the start", false, false, -90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The plane is a singleton, so one left over from the previous case would get this case's
    // plane destroyed.
    engine::Engine::Reset();
    GameFramework::Game* game = MakeGame();
    game->CallFirstLoadGame();
    if (c.started) game->GameStart();
    engine::GameObject* plane = engine::GameObject::Create("KillYPlane");
    plane->AddComponent<Stepdash::KillYPlane>()->SetPosition({0, -75, 0});
    TestRacer r = MakeRacer();
    auto* killY = r.character->gameObject()->AddComponent<Stepdash::Character_KillY>();
    killY->character = r.character;
    if (c.finished) r.character->NotifyReachLevelEnd();
    // The test body has no gravity, so it is still at this height when the frame runs the check.
    r.PlaceAt({0, c.y, 0});
    Frames(1);
    EXPECT_EQ(!r.character->IsAlive(), c.killed);
  }
}

TEST_F(RacersTest, KillPlaneIsASingleton) {
  engine::ScopedLogCapture log;
  engine::GameObject::Create("A")->AddComponent<Stepdash::KillYPlane>();
  engine::GameObject* second = engine::GameObject::Create("B");
  second->AddComponent<Stepdash::KillYPlane>();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "A singleton can only be instantiated once!"), 1);
  EXPECT_TRUE(second->isDestroyed());
  ASSERT_NE(Stepdash::KillYPlane::Instance(), nullptr);
  // The surviving plane was never moved, so the origin is level with it, and level counts as
  // under.
  EXPECT_TRUE(Stepdash::KillYPlane::Instance()->IsUnderPlane({0, 0, 0}));
}

}  // namespace
}  // namespace characters_test
