#include "harness/autopilot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "characters/character.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/math/vector2.h"
#include "game_flow/game.h"
#include "harness/headless_session.h"
#include "scenes/race_scene.h"
#include "standings/player.h"
#include "standings/player_manager.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kFrameTime = 0.02f;
constexpr int kFramesPerSecond = 50;

struct RaceCase {
  int level;
  int seed;
};

class AutopilotLookAheadTest : public testing_support::EngineTest,
                               public testing::WithParamInterface<RaceCase> {};

Stepdash::Character* MainCharacter() {
  const Stepdash::PlayerManager* manager = Stepdash::PlayerManager::Instance();
  const Stepdash::Player* player = manager ? manager->MainPlayer() : nullptr;
  return player ? player->character.Get() : nullptr;
}

// The look-ahead cuts a stick's run short once it cannot beat the best one
// tried so far, and tries the last pick first. Neither may change the pick:
// on every frame of a race (turns, pushes, falls, boosts, the basin) the
// stick chosen with the cut is the one every full run chooses.
TEST_P(AutopilotLookAheadTest, CuttingRunsShortPicksTheStickEveryFullRunPicks) {
  harness::SessionOptions options;
  options.store = harness::StoreUse::InMemory;
  options.levelOverride = GetParam().level;
  options.reseed = GetParam().seed;
  options.fingers = true;
  const harness::HeadlessSession session(options);
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  harness::AutopilotFinger* finger = harness::AutopilotFinger::Install(false);

  int compared = 0;
  int differentFromStraight = 0;
  for (int frame = 0; frame < 20 * kFramesPerSecond; ++frame) {
    engine::Engine::Frame(kFrameTime);
    const GameFramework::Game* game = GameFramework::Game::Instance();
    const Stepdash::Character* character = MainCharacter();
    if (!game || !game->IsGamePlay() || !character) continue;
    finger->pruneLookAhead = true;
    const engine::Vector2 cut = finger->ChooseStick(*character);
    finger->pruneLookAhead = false;
    const engine::Vector2 full = finger->ChooseStick(*character);
    finger->pruneLookAhead = true;
    ASSERT_EQ(cut.x, full.x) << "frame " << frame;
    ASSERT_EQ(cut.y, full.y) << "frame " << frame;
    ++compared;
    if (full.x != 0) ++differentFromStraight;
  }
  // The race was played, and the bot steered through its turns.
  EXPECT_GT(compared, 10 * kFramesPerSecond);
  EXPECT_GT(differentFromStraight, kFramesPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Races, AutopilotLookAheadTest,
                         testing::Values(RaceCase{10, 2}, RaceCase{30, 1}, RaceCase{45, 3}),
                         [](const testing::TestParamInfo<RaceCase>& param) {
                           char name[32];
                           std::snprintf(name, sizeof name, "Level%dSeed%d", param.param.level,
                                         param.param.seed);
                           return std::string(name);
                         });

}  // namespace
