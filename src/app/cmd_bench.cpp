#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <vector>

#include "app/commands.h"
#include "characters/character_level_of_detail.h"
#include "engine/core/log.h"
#include "harness/allocation_counter.h"
#include "harness/bench_race.h"
#include "harness/physics_timer.h"

namespace app {
namespace {

using harness::AllocationCounter;
using harness::BenchRace;
using harness::PhysicsTimer;

using json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

struct Options {
  int level = 30;
  double seconds = 20;
  bool asJson = false;
  // Off: every opponent simulated in full, as the physics library alone is.
  std::optional<bool> levelOfDetail;
};

// The first simulated second carries the go signal and the racers' first
// strides; allocations are counted on the frames after it.
int64_t WarmUpFrames(int64_t frames) { return std::min<int64_t>(50, frames / 4); }

double Percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  const size_t at =
      static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

double Round(double value, double scale) { return std::round(value * scale) / scale; }

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives kilobytes.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Measurement {
  int level = 0;
  int racers = 0;
  int64_t frames = 0;
  int64_t steadyFrames = 0;
  double wallSeconds = 0;
  std::vector<double> frameMs;
  // The frames after the warm-up, the ending one included, and their wall
  // seconds: what the split into physics, game logic and bot finger covers.
  int64_t splitFrames = 0;
  double steadyWallSeconds = 0;
  int64_t physicsSteps = 0;
  double physicsSeconds = 0;
  double autopilotSeconds = 0;
  uint64_t steadyAllocations = 0;
  uint64_t steadyPhysicsLibraryAllocations = 0;
  bool endedEarly = false;
  double firstLoadSeconds = 0;
};

Measurement Measure(const Options& options) {
  Measurement m;
  const int64_t frames =
      std::max<int64_t>(1, std::llround(options.seconds / BenchRace::kFrameTime));
  const int64_t warmUp = WarmUpFrames(frames);
  m.frameMs.reserve(static_cast<size_t>(frames));

  const Clock::time_point loadStart = Clock::now();
  BenchRace race(options.level);
  m.firstLoadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
  m.level = race.level();
  m.racers = race.RacerCount();
  PhysicsTimer::Install();
  PhysicsTimer::Clear();
  double autopilotBefore = 0;
  // The frame that ends the play (the finish or the fall, with its screen,
  // its rewards and the SDK's game end) is no race frame: its allocations
  // stay out of the steady count.
  uint64_t allocationsBefore = 0, physicsAllocationsBefore = 0;
  bool endingFrameCounted = false;
  for (int64_t i = 0; i < frames; ++i) {
    // The split, like the allocations, covers the frames after the go
    // signal and the first strides: the same frames race_bench times.
    if (i == warmUp) {
      AllocationCounter::Start();
      PhysicsTimer::SetCounting(true);
      autopilotBefore = race.autopilotSeconds();
    }
    allocationsBefore = AllocationCounter::Count();
    physicsAllocationsBefore = AllocationCounter::PhysicsLibraryCount();
    const Clock::time_point start = Clock::now();
    race.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    m.wallSeconds += seconds;
    if (i >= warmUp) {
      m.steadyWallSeconds += seconds;
      ++m.splitFrames;
    }
    m.frameMs.push_back(seconds * 1000.0);
    ++m.frames;
    if (race.Ended()) {
      m.endedEarly = i + 1 < frames;
      endingFrameCounted = i >= warmUp;
      break;
    }
  }
  AllocationCounter::Stop();
  PhysicsTimer::SetCounting(false);
  m.steadyFrames = std::max<int64_t>(0, m.frames - warmUp - (endingFrameCounted ? 1 : 0));
  m.steadyAllocations = endingFrameCounted ? allocationsBefore : AllocationCounter::Count();
  m.steadyPhysicsLibraryAllocations =
      endingFrameCounted ? physicsAllocationsBefore : AllocationCounter::PhysicsLibraryCount();
  m.physicsSteps = PhysicsTimer::steps();
  m.physicsSeconds = PhysicsTimer::worldSeconds();
  m.autopilotSeconds = race.autopilotSeconds() - autopilotBefore;
  return m;
}

json Report(const Measurement& m) {
  const double steps = static_cast<double>(std::max<int64_t>(1, m.physicsSteps));
  const double simulated = static_cast<double>(m.frames) * BenchRace::kFrameTime;
  json out;
  out["level"] = m.level;
  out["racers"] = m.racers;
  out["levelOfDetail"] = Stepdash::Character_LevelOfDetail::switchedOn;
  out["simulatedSeconds"] = Round(simulated, 1000);
  out["wallSeconds"] = Round(m.wallSeconds, 1000);
  out["realtimeFactor"] = Round(m.wallSeconds > 0 ? simulated / m.wallSeconds : 0, 10);
  out["frameMs"] = {{"p50", Round(Percentile(m.frameMs, 0.50), 1000)},
                    {"p99", Round(Percentile(m.frameMs, 0.99), 1000)},
                    {"max", Round(Percentile(m.frameMs, 1.0), 1000)}};
  out["physicsMsPerStep"] = Round(m.physicsSeconds * 1000.0 / steps, 1000);
  // Everything of the game outside the physics world's step; the bot
  // finger that stands in for the player's thumb is not the game's.
  out["gameLogicMsPerStep"] =
      Round((m.steadyWallSeconds - m.physicsSeconds - m.autopilotSeconds) * 1000.0 / steps, 1000);
  // Without the counting operators (the sanitizer build, a test program)
  // there is no count to give.
  if (AllocationCounter::Installed() && m.steadyFrames > 0) {
    out["allocationsPerFrame"] =
        Round(static_cast<double>(m.steadyAllocations) / static_cast<double>(m.steadyFrames), 100);
  } else {
    out["allocationsPerFrame"] = nullptr;
  }
  out["peakRssMb"] = Round(PeakRssMb(), 10);
  // The bot finger's own share of the frames, held out of the game logic.
  const double frames = static_cast<double>(std::max<int64_t>(1, m.splitFrames));
  out["autopilotMsPerFrame"] = Round(m.autopilotSeconds * 1000.0 / frames, 1000);
  // The physics library's own part of allocationsPerFrame.
  if (AllocationCounter::Installed() && m.steadyFrames > 0) {
    out["physicsLibraryAllocationsPerFrame"] =
        Round(static_cast<double>(m.steadyPhysicsLibraryAllocations) /
                  static_cast<double>(m.steadyFrames),
              100);
  } else {
    out["physicsLibraryAllocationsPerFrame"] = nullptr;
  }
  // The frames the split into physics, game logic and bot finger covers
  // (after the warm-up) and their wall time.
  out["splitFrames"] = m.splitFrames;
  out["splitWallSeconds"] = Round(m.steadyWallSeconds, 1000);
  // The process's first load of the race scene and its first frame, the
  // pictures painted once per process included (a reload is the bench's).
  out["firstLoadMs"] = Round(m.firstLoadSeconds * 1000.0, 10);
  return out;
}

void PrintSummary(const json& r, std::ostream& out) {
  out << "level " << r["level"] << ", " << r["racers"] << " racers (level of detail "
      << (r["levelOfDetail"].get<bool>() ? "on" : "off") << "), " << r["simulatedSeconds"]
      << " s simulated in " << r["wallSeconds"] << " s (" << r["realtimeFactor"] << "x real time)\n"
      << "  frame ms: p50 " << r["frameMs"]["p50"] << ", p99 " << r["frameMs"]["p99"] << ", max "
      << r["frameMs"]["max"] << "\n"
      << "  per fixed step: physics " << r["physicsMsPerStep"] << " ms, game logic "
      << r["gameLogicMsPerStep"] << " ms (bot finger apart: " << r["autopilotMsPerFrame"]
      << " ms per frame)\n"
      << "  allocations per steady frame: " << r["allocationsPerFrame"] << " (physics library "
      << r["physicsLibraryAllocationsPerFrame"] << "); peak RSS " << r["peakRssMb"] << " MB\n";
}

int RunBench(const Options& options, CommandIo& io) {
  Stepdash::Character_LevelOfDetail::switchedOn = options.levelOfDetail.value_or(true);
  Measurement m;
  {
    const ScopedErrorLog log(io.err);
    m = Measure(options);
    if (m.endedEarly) {
      const json played = Round(static_cast<double>(m.frames) * BenchRace::kFrameTime, 1000);
      engine::Log::Warning("RunBench : Race : the play ended after " + played.dump() +
                           " s, before the asked time; the figures cover what was played");
    }
    if (!AllocationCounter::Installed()) {
      engine::Log::Warning(
          "RunBench : Allocations : this build has no allocation counter; none reported");
    }
  }
  const json report = Report(m);
  if (options.asJson) {
    io.out << report.dump() << "\n";
  } else {
    PrintSummary(report, io.out);
  }
  return 0;
}

}  // namespace

CommandRun DeclareBench(CLI::App& command) {
  auto options = std::make_shared<Options>();
  flags::Int(command, "--level", options->level, 1, INT_MAX, "the level raced (30)");
  flags::Number(command, "--seconds", options->seconds, 0.1, 3600,
                "simulated seconds measured (20)");
  flags::OnOff(command, "--level-of-detail", options->levelOfDetail,
               "whether opponents far from the player run on their root body alone (on)");
  flags::Switch(command, "--json", options->asJson, "print the figures as one JSON object");
  return [options](CommandIo& io) { return RunBench(*options, io); };
}

}  // namespace app
