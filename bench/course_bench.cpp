// The course's costs: laying out and spawning a level's staircase (on the
// first frame of a race, before anybody runs) and the path walk every racer's
// ground sensor makes on every fixed step.

#include <benchmark/benchmark.h>

#include <vector>

#include "characters/character_manager.h"
#include "course/stairs.h"
#include "course/stairs_generator.h"
#include "course/stairs_generator_manager.h"
#include "course/stairs_jump_links.h"
#include "course/stairs_jump_links_generator.h"
#include "course/step.h"
#include "course/step_collider.h"
#include "course/step_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/key_value_store.h"
#include "game_flow/level_manager.h"
#include "harness/bench_race.h"
#include "scenes/race_scene.h"
#include "scenes/race_step_physics.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using GameFramework::SimpleGame::LevelManager;

constexpr int kLevel = 30;

// The race scene's step: its box visual, its collider on the ground layer
// and the collider's way back to the Step.
engine::Template StepTemplate() {
  auto material = engine::Material::Create("Step", engine::Color(0.93f, 0.62f, 0.25f));
  return engine::Template{"Step", [material](GameObject& root) {
                            auto* step = root.AddComponent<Stepdash::Step>();
                            engine::AddPrimitiveRenderer(&root, engine::PrimitiveType::Cube,
                                                         material);
                            scenes::AddStepCollider(root);
                            root.AddComponent<Stepdash::StepCollider>()->step = step;
                          }};
}

// The course part of the race scene, as the race scene wires it: the
// generator tuning, the staircase with its layout, jump links and spawner,
// and the movement tuning the links are computed for.
void BuildCourse(const engine::Template& stepTemplate) {
  engine::Scene& scene = engine::Scene::Active();
  scene.BeginBuild();
  scenes::DefineGroundLayer();
  auto* tuning = GameObject::Create("CharacterManager")->AddComponent<Stepdash::CharacterManager>();
  Stepdash::Stairs* stairs = scenes::BuildStaircase(stepTemplate);
  stairs->GetComponent<Stepdash::StairsJumpLinksGenerator>()->characterManager = tuning;
  scene.EndBuild();
}

class CourseFixture {
 public:
  CourseFixture() {
    engine::KeyValueStore::Open(":memory:");
    LevelManager::levelOverride = kLevel;
    engine::Engine::Reset();
  }
  ~CourseFixture() {
    engine::Engine::Reset();
    LevelManager::levelOverride.reset();
    engine::KeyValueStore::Close();
  }
  CourseFixture(const CourseFixture&) = delete;
  CourseFixture& operator=(const CourseFixture&) = delete;
};

// Layout (flights, steps, jump links) when the scene wakes, then the steps
// spawned on the first frame: what a level's start costs for its course.
void BM_CourseGenerateAndSpawnLevel30(benchmark::State& state) {
  CourseFixture fixture;
  const engine::Template stepTemplate = StepTemplate();
  int steps = 0;
  for (auto _ : state) {
    BuildCourse(stepTemplate);
    engine::Engine::Frame(harness::BenchRace::kFrameTime);
    state.PauseTiming();
    steps = Stepdash::Stairs::Instance() ? Stepdash::Stairs::Instance()->StepCount() : 0;
    engine::Engine::Reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_CourseGenerateAndSpawnLevel30)->Unit(benchmark::kMillisecond);

// The layout alone, without objects: flights and step descriptions.
void BM_CourseLayoutLevel30(benchmark::State& state) {
  CourseFixture fixture;
  BuildCourse(StepTemplate());
  Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  Stepdash::StairsGenerator* generator = stairs->GetComponent<Stepdash::StairsGenerator>();
  Stepdash::StairsJumpLinksGenerator* links =
      stairs->GetComponent<Stepdash::StairsJumpLinksGenerator>();
  for (auto _ : state) {
    generator->GenerateStairs();
    links->GenerateLinks();
    benchmark::DoNotOptimize(stairs->steps.data());
  }
  state.counters["steps"] = stairs->StepCount();
}
BENCHMARK(BM_CourseLayoutLevel30)->Unit(benchmark::kMicrosecond);

// The whole race scene of level 30 loaded again and its first frame run,
// as a play's next level is: the old scene torn down, then the course, 21
// racers with their figures, pads, gems, screens. The session stays open,
// as in a play (opening and closing the audio device is no part of a load),
// and the pictures painted once per process are painted before the timing
// (`stepdash bench` reports that first load).
void BM_RaceSceneLoadLevel30(benchmark::State& state) {
  harness::BenchRace race(kLevel);
  for (auto _ : state) race.Reload();
  state.counters["racers"] = race.RacerCount();
}
BENCHMARK(BM_RaceSceneLoadLevel30)->Unit(benchmark::kMillisecond);

// One ground sensor's path walk: a point on the course and the step the
// walk starts from, `hops` steps behind the one holding the point (0: the
// sensor's own step, the usual case on the ground).
void BM_PathWalk(benchmark::State& state) {
  const int hops = static_cast<int>(state.range(0));
  CourseFixture fixture;
  BuildCourse(StepTemplate());
  engine::Engine::Frame(harness::BenchRace::kFrameTime);
  const Stepdash::Stairs* stairs = Stepdash::Stairs::Instance();
  const Stepdash::StepSpawner* spawner = stairs->stepSpawner.Get();

  struct Query {
    const Stepdash::Step* from;
    Vector3 point;
  };
  std::vector<Query> queries;
  engine::Random::InitState(7);
  for (int k = 0; k < 4096; ++k) {
    const int index = engine::Random::Range(hops, stairs->StepCount());
    const Stepdash::StepDescription& d = stairs->steps[static_cast<size_t>(index)];
    const float along = engine::Random::Range(0.0f, 1.0f);
    const float across = engine::Random::Range(-0.45f, 0.45f);
    const Vector3 point =
        Vector3::Lerp(d.topBackCenter, d.topFrontCenter, along) + d.right * across;
    queries.push_back({spawner->GetStep(index - hops), point});
  }
  size_t next = 0;
  float percent = 0;
  for (auto _ : state) {
    const Query& q = queries[next];
    next = (next + 1) & (queries.size() - 1);
    benchmark::DoNotOptimize(Stepdash::Step::ComputePathTangent2D(q.from, q.point, percent));
    benchmark::DoNotOptimize(percent);
  }
}
BENCHMARK(BM_PathWalk)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
