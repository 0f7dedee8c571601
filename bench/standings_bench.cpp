// The ranking of a full race: 21 racers (the player and twenty opponents)
// enlisted and ranked by their progress down the stairs, as the placement
// manager does once per fixed step.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "harness/bench_race.h"
#include "standings/placement.h"
#include "standings/placement_manager.h"

namespace {

// Five seconds into level 30: the field has spread out over the stairs, so
// the ranks are not the order the racers enlist in.
void BM_Ranking21Racers(benchmark::State& state) {
  harness::BenchRace race(30);
  for (int i = 0; i < 250; ++i) race.Frame();
  Stepdash::PlacementManager* manager = Stepdash::PlacementManager::Instance();
  std::vector<Stepdash::Placement*> placements;
  engine::FindObjectsOfType(placements);
  if (!manager || placements.empty()) {
    state.SkipWithError("the race has no placement manager or no placements");
    return;
  }
  for (auto _ : state) {
    for (Stepdash::Placement* placement : placements) manager->UpdatePlacementThisFrame(placement);
    manager->UpdatePlacements();
  }
  state.counters["racers"] = static_cast<double>(placements.size());
}
BENCHMARK(BM_Ranking21Racers)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
