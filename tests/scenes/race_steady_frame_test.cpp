#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game_flow/game.h"
#include "harness/autopilot.h"
#include "harness/headless_session.h"
#include "presentation/particle_pool.h"
#include "scenes/race_scene.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kFrameTime = 0.02f;
constexpr int kFramesPerSecond = 50;

class RaceSteadyFrameTest : public testing_support::EngineTest {};

// The creation number the next component gets, read by making one on a
// probe that is thrown away at once.
uint64_t NextComponentNumber() {
  engine::GameObject* probe = engine::GameObject::Create("Probe");
  const uint64_t number = probe->transform()->creationIndex();
  engine::DestroyImmediate(probe);
  return number;
}

struct WatchedPool {
  std::string name;
  Stepdash::ParticlePool* pool = nullptr;
  int framesInUse = 0;
};

// Level 30 with twenty opponents and the bot finger: the pack pushes and
// boosts all the way down. Once the race is under way, its frames make no
// object at all: every burst comes out of its pool and goes back to it.
TEST_F(RaceSteadyFrameTest, ARaceFrameWithPushesAndBoostsMakesNoObject) {
  harness::SessionOptions options;
  options.store = harness::StoreUse::InMemory;
  options.levelOverride = 30;
  options.reseed = 1;
  options.fingers = true;
  const harness::HeadlessSession session(options);
  scenes::RegisterRaceScene();
  engine::SceneManager::LoadSceneImmediate(scenes::kRaceSceneName);
  harness::AutopilotFinger::Install(false);

  // The start: the tap, the standings' rows, the first texts.
  for (int frame = 0; frame < 3 * kFramesPerSecond; ++frame) engine::Engine::Frame(kFrameTime);
  const GameFramework::Game* game = GameFramework::Game::Instance();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->IsGamePlay()) << "the bot finger never started the play";

  std::vector<WatchedPool> pools;
  engine::GameObject* holder = engine::GameObject::Find("EffectPools");
  ASSERT_NE(holder, nullptr);
  for (int i = 0; i < holder->transform()->childCount(); ++i) {
    engine::GameObject* child = holder->transform()->GetChild(i)->gameObject();
    if (auto* pool = child->GetComponent<Stepdash::ParticlePool>())
      pools.push_back({child->name(), pool});
  }
  ASSERT_EQ(pools.size(), 3u);

  const uint64_t before = NextComponentNumber();
  int frames = 0;
  for (; frames < 12 * kFramesPerSecond && game->IsGamePlay(); ++frames) {
    engine::Engine::Frame(kFrameTime);
    for (WatchedPool& watched : pools)
      if (watched.pool->WaitingCount() < watched.pool->size) ++watched.framesInUse;
  }
  const uint64_t after = NextComponentNumber();
  ASSERT_GT(frames, 5 * kFramesPerSecond) << "the race ended too early to tell";
  for (const WatchedPool& watched : pools)
    EXPECT_GT(watched.framesInUse, 0) << watched.name << " never played";
  // One number is the first probe's own.
  EXPECT_EQ(after - before, 1u) << "components made by " << frames << " race frames";
}

}  // namespace
