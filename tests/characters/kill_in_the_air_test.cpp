#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_kill_in_the_air.h"
#include "characters_fixture.h"

namespace characters_test {
namespace {

using engine::Vector3;

// A straight flight of 41 unit steps down +z (step i spans z from i to
// i + 1, its top at -0.25 i) and a racer held still in the air, so each
// look-ahead sees the same moment of its fall.
class KillInTheAirTest : public RacersTest {
 protected:
  struct Case {
    const char* what;
    Vector3 position;
    int lastStep;  // -1: none yet
    bool started;
    bool killed;
    bool onAShortcut = false;
  };

  static bool KilledAfter(const Case& c, float seconds, float* killedAt) {
    GameFramework::Game* game = MakeGame();
    MakeCharacterManager();
    Stepdash::StepSpawner* spawner = MakeCourse({{40, 0}});
    game->CallFirstLoadGame();
    if (c.started) game->GameStart();
    TestRacer racer = MakeRacer(c.position);
    auto* kill = racer.player->gameObject()->AddComponent<Stepdash::Character_KillInTheAir>();
    kill->character = racer.character;
    kill->onAShortcut = c.onAShortcut;
    if (c.lastStep >= 0)
      racer.sensor->lastWalkedStep = racer.sensor->lastStoodOnStep = spawner->GetStep(c.lastStep);
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames && racer.character->IsAlive(); ++i) {
      Frames(1);
      *killedAt = 0.02f * static_cast<float>(i + 1);
    }
    return !racer.character->IsAlive();
  }
};

TEST_F(KillInTheAirTest, AFallEndsOnceNoSteeringCouldStillLandOnAStep) {
  const std::vector<Case> cases{
      {"far beside the flight", {20, 0, 10.5f}, 3, true, true},
      // Any steering that slides it back in lands on the flight.
      {"just beside the flight", {1.4f, -1, 10.5f}, 3, true, false},
      {"high above the flight", {0, 30, 20.5f}, 3, true, false},
      // Only a stumble's worth of steps past the last one stood on counts:
      // coming down 33 steps further is a shortcut nothing marks.
      {"over the flight far down", {0, 0, 36.5f}, 3, true, true},
      {"over the flight a few steps down", {0, 0, 12.5f}, 3, true, false},
      // The sensor's ray already finds the step two units down, but the
      // racer is not standing on it: it is still falling, and that far
      // down the course is no place to come down.
      {"held by the ray over a step far down", {0, -7.5f + 2.5f, 30.5f}, 3, true, true},
      // From the last steps it drops into the finish: the level end judges it.
      {"off the last steps", {20, -10, 40.5f}, 36, true, false},
      {"before the start", {20, 0, 10.5f}, 3, false, false},
      // A racer flying a shortcut's arc answers for its own landing.
      {"on a shortcut", {20, 0, 10.5f}, 3, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float killedAt = 0;
    EXPECT_EQ(KilledAfter(c, 1.5f, &killedAt), c.killed);
    if (c.killed) {
      EXPECT_GE(killedAt, 0.5f) << "the fall is seen a moment before it ends";
      EXPECT_LE(killedAt, 0.7f);
    }
    testing_support::ResetEngine();
    ResetStatics();
  }
}

}  // namespace
}  // namespace characters_test
