#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "course/gem_manager.h"
#include "economy/money_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_system.h"
#include "game_flow/game.h"
#include "harness/allocation_counter.h"
#include "harness/autopilot.h"
#include "harness/headless_session.h"
#include "presentation/particle_pool.h"
#include "scenes/race_scene.h"
#include "standings/placement.h"
#include "standings/placement_manager.h"
#include "standings/placement_ui_item.h"
#include "support/disk_store_fixture.h"

namespace {

constexpr float kFrameTime = 0.02f;
constexpr int kFramesPerSecond = 50;

// The store is a file of its own, written through as in the game: every
// reward is its own synced transaction.
class RaceSteadyFrameTest : public testing_support::DiskStoreTest {};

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
// boosts all the way down, passes itself in the standings and picks up gems
// and placement money, saved to the store's file. Once the race is under
// way, its frames make no object at all: every burst comes out of its pool
// and goes back to it.
TEST_F(RaceSteadyFrameTest,
       ARaceFrameWithPushesBoostsStandingsAndRewardsMakesNoObjectNorAllocation) {
  harness::SessionOptions options;
  options.store = harness::StoreUse::Untouched;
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

  // What the counted frames do: standings that change, rewards saved.
  std::vector<Stepdash::Placement*> ranks;
  engine::FindObjectsOfType(ranks);
  ASSERT_GT(ranks.size(), 1u);
  std::vector<int> ranksBefore;
  int rankChanges = 0;
  int rewards = 0;
  const engine::Subscription saved(VodUduzi::MoneyManager::onMoneyAdd,
                                   [&rewards](const std::string&, int) { ++rewards; });
  ranksBefore.reserve(ranks.size());
  for (const Stepdash::Placement* rank : ranks) ranksBefore.push_back(rank->Value());

  const uint64_t before = NextComponentNumber();
  int frames = 0;
  for (; frames < 12 * kFramesPerSecond && game->IsGamePlay(); ++frames) {
    engine::Engine::Frame(kFrameTime);
    for (WatchedPool& watched : pools)
      if (watched.pool->WaitingCount() < watched.pool->size) ++watched.framesInUse;
    for (size_t i = 0; i < ranks.size(); ++i) {
      if (ranks[i]->Value() == ranksBefore[i]) continue;
      ranksBefore[i] = ranks[i]->Value();
      ++rankChanges;
    }
  }
  const uint64_t after = NextComponentNumber();
  ASSERT_GT(frames, 5 * kFramesPerSecond) << "the race ended too early to tell";
  for (const WatchedPool& watched : pools)
    EXPECT_GT(watched.framesInUse, 0) << watched.name << " never played";
  // One number is the first probe's own.
  EXPECT_EQ(after - before, 1u) << "components made by " << frames << " race frames";
  EXPECT_GT(rankChanges, 0) << "nobody passed anybody";
  EXPECT_GT(rewards, 0) << "no reward was saved";

  // A race frame's standings and rewards take nothing from the heap,
  // counted at malloc (the text rasteriser and SQLite count too): two racers
  // swap places, the rows and rank labels show it, a gem is saved to the
  // store's file and the counter shows it, and the interface is laid out
  // and drawn. (The physics world's own allocations are the bench's
  // physicsLibraryAllocationsPerFrame.)
  if (!harness::AllocationCounter::Installed()) return;
  std::vector<Stepdash::PlacementUIItem*> rows;
  engine::FindObjectsOfType(rows);
  ASSERT_GT(rows.size(), 1u);
  const int gemsBefore =
      VodUduzi::MoneyManager::Instance()->GetMoney(Stepdash::GemManager::moneyName);
  harness::AllocationCounter::Start();
  for (int swap = 0; swap < 4; ++swap) {
    Stepdash::Placement* first = ranks[static_cast<size_t>(swap) % ranks.size()];
    Stepdash::Placement* second = ranks[static_cast<size_t>(swap + 1) % ranks.size()];
    const int firstRank = first->Value();
    first->SetValue(second->Value());
    second->SetValue(firstRank);
    for (Stepdash::PlacementUIItem* row : rows) row->UpdatePosition();
    VodUduzi::MoneyManager::Instance()->AddMoney(Stepdash::GemManager::moneyName, 1);
    engine::ui::UiSystem::Current().PreRender();
  }
  harness::AllocationCounter::Stop();
  EXPECT_EQ(harness::AllocationCounter::Count(), 0u)
      << "heap allocations of four standings swaps and gem saves";
  EXPECT_EQ(VodUduzi::MoneyManager::Instance()->GetMoney(Stepdash::GemManager::moneyName),
            gemsBefore + 4);
  // Saved for good: the next launch reads them from the file.
  engine::KeyValueStore::Close();
  ASSERT_TRUE(engine::KeyValueStore::Open(StorePath()));
  EXPECT_EQ(engine::KeyValueStore::GetInt(
                VodUduzi::MoneyManager::GetMoneySaveKey(Stepdash::GemManager::moneyName), 0),
            gemsBefore + 4);
}

}  // namespace
