// Physics cost of a race's worth of jointed figures: 21 figures (a player and
// twenty opponents) tumbling down a 301-step staircase, in microseconds per
// fixed step. Each fixed step is one engine frame of 0.02 s with the physics
// world's step and its event delivery.

#include <benchmark/benchmark.h>

#include "../tests/engine/physics/jointed_figure.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

constexpr int kFigures = 21;
constexpr int kSteps = 301;
constexpr float kFixedStep = 0.02f;

// Figures spread down the stairs, each shoved forward after its first step.
void BuildRace() {
  Engine::Reset();
  physics_test::BuildStaircase(kSteps);
  std::vector<physics_test::JointedFigure> figures;
  for (int k = 0; k < kFigures; ++k) {
    const int step = 14 * k;
    figures.push_back(physics_test::BuildJointedFigure(
        {0, 1.3f - 0.25f * static_cast<float>(step), 1.5f + static_cast<float>(step)}));
  }
  Engine::Frame(kFixedStep);
  for (const auto& figure : figures) {
    for (Rigidbody* rb : figure.bodies) rb->SetVelocity({0, 0, 3});
  }
}

// The first three seconds after the shove: every figure awake and tumbling.
void BM_FiguresTumblingDownTheStairs(benchmark::State& state) {
  constexpr int kWindow = 150;
  int stepsInWindow = kWindow;
  for (auto _ : state) {
    if (stepsInWindow == kWindow) {
      state.PauseTiming();
      BuildRace();
      stepsInWindow = 0;
      state.ResumeTiming();
    }
    Engine::Frame(kFixedStep);
    ++stepsInWindow;
  }
  state.counters["bodies"] = Scene::Active().System<PhysicsWorld>().bodyCount();
  Engine::Reset();
}
BENCHMARK(BM_FiguresTumblingDownTheStairs)->Unit(benchmark::kMicrosecond);

// After twenty seconds most figures lie still: the cost of a settled race.
void BM_FiguresSettled(benchmark::State& state) {
  BuildRace();
  for (int i = 0; i < 20 * 50; ++i) Engine::Frame(kFixedStep);
  for (auto _ : state) Engine::Frame(kFixedStep);
  state.counters["bodies"] = Scene::Active().System<PhysicsWorld>().bodyCount();
  Engine::Reset();
}
BENCHMARK(BM_FiguresSettled)->Unit(benchmark::kMicrosecond);

// The ground sensors' downward rays: one per racer per fixed step, each of
// which first brings moved transforms into the world.
void BM_GroundRaysOfTheRacers(benchmark::State& state) {
  BuildRace();
  for (int i = 0; i < 50; ++i) Engine::Frame(kFixedStep);
  std::vector<Rigidbody*> hips;
  for (const auto& object : Scene::Active().objects()) {
    if (object->name() == "Hips") hips.push_back(object->GetComponent<Rigidbody>());
  }
  for (auto _ : state) {
    for (Rigidbody* body : hips) {
      RaycastHit hit;
      benchmark::DoNotOptimize(Physics::Raycast(body->position(), Vector3::down(), hit, 3));
    }
  }
  state.counters["rays"] = static_cast<double>(hips.size());
  Engine::Reset();
}
BENCHMARK(BM_GroundRaysOfTheRacers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
