// One whole game frame of a level-30 race with 21 racers (every fixed step,
// update and late update; a headless frame draws nothing), and the physics
// world's step alone inside the same frames, for the same bodies. The bot
// finger plays the player's racer; the opponents run on their own. The
// frame's time includes the finger; its counters tell it apart.
//
// The frame is timed with every figure simulated in full, the bodies the
// physics library alone is timed with (bullet_floor_bench), and again as
// the game plays it, far opponents on their root body alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "characters/character_level_of_detail.h"
#include "harness/bench_race.h"
#include "harness/physics_timer.h"

namespace {

constexpr int kLevel = 30;
// The go signal and the first strides come before the frames we time.
constexpr int kWarmUpFrames = 50;
// At most the 40 s that scripts/bench's `stepdash bench` plays.
constexpr int kMostFrames = 40 * 50;

// A race that is rebuilt (outside the timing) whenever its play has ended.
class RaceWindow {
 public:
  harness::BenchRace& Get(benchmark::State& state) {
    if (!race_ || race_->Ended()) {
      state.PauseTiming();
      race_.reset();
      race_ = std::make_unique<harness::BenchRace>(kLevel);
      harness::PhysicsTimer::Install();
      // The warm-up's physics is no part of the timed frames' either.
      harness::PhysicsTimer::SetCounting(false);
      for (int i = 0; i < kWarmUpFrames; ++i) race_->Frame();
      harness::PhysicsTimer::SetCounting(true);
      state.ResumeTiming();
    }
    return *race_;
  }
  int racers() const { return race_ ? race_->RacerCount() : 0; }

 private:
  std::unique_ptr<harness::BenchRace> race_;
};

void TimeRaceFrames(benchmark::State& state, bool levelOfDetail) {
  Stepdash::Character_LevelOfDetail::switchedOn = levelOfDetail;
  RaceWindow window;
  harness::PhysicsTimer::Clear();
  harness::PhysicsTimer::SetCounting(true);
  double frameSeconds = 0;
  double fingerSeconds = 0;
  for (auto _ : state) {
    harness::BenchRace& race = window.Get(state);
    const double fingerBefore = race.autopilotSeconds();
    const auto start = std::chrono::steady_clock::now();
    race.Frame();
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fingerSeconds += race.autopilotSeconds() - fingerBefore;
  }
  harness::PhysicsTimer::SetCounting(false);
  const double physics = harness::PhysicsTimer::worldSeconds();
  state.counters["racers"] = window.racers();
  // The game around the physics world's step, against that step; the bot
  // finger (the player's thumb) is no part of the game.
  state.counters["gameLogicPerPhysics"] =
      physics > 0 ? (frameSeconds - physics - fingerSeconds) / physics : 0;
  state.counters["autopilotUsPerFrame"] =
      1e6 * fingerSeconds / static_cast<double>(state.iterations());
  Stepdash::Character_LevelOfDetail::switchedOn = true;
}

void BM_RaceFrameLevel30(benchmark::State& state) { TimeRaceFrames(state, false); }

void BM_RaceFrameLevel30WithLevelOfDetail(benchmark::State& state) { TimeRaceFrames(state, true); }

// Each iteration runs a whole frame and reports only its physics world step.
void BM_RacePhysicsStepLevel30(benchmark::State& state) {
  Stepdash::Character_LevelOfDetail::switchedOn = false;
  RaceWindow window;
  for (auto _ : state) {
    harness::BenchRace& race = window.Get(state);
    race.Frame();
    state.SetIterationTime(harness::PhysicsTimer::lastStepSeconds());
  }
  state.counters["racers"] = window.racers();
  Stepdash::Character_LevelOfDetail::switchedOn = true;
}
// The frames `stepdash bench` splits into physics and game logic: after the
// warm-up to the end of the seeded play (or the 40th second), played once
// to count them, so both programs measure the very same frames.
int SteadyFramesOfThePlay(bool levelOfDetail) {
  Stepdash::Character_LevelOfDetail::switchedOn = levelOfDetail;
  int frames = 0;
  {
    harness::BenchRace race(kLevel);
    while (frames < kMostFrames && !race.Ended()) {
      race.Frame();
      ++frames;
    }
  }
  Stepdash::Character_LevelOfDetail::switchedOn = true;
  return std::max(1, frames - kWarmUpFrames);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int full = SteadyFramesOfThePlay(false);
  const int simplified = SteadyFramesOfThePlay(true);
  benchmark::RegisterBenchmark("BM_RaceFrameLevel30", BM_RaceFrameLevel30)
      ->Iterations(full)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_RaceFrameLevel30WithLevelOfDetail",
                               BM_RaceFrameLevel30WithLevelOfDetail)
      ->Iterations(simplified)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_RacePhysicsStepLevel30", BM_RacePhysicsStepLevel30)
      ->Iterations(full)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
