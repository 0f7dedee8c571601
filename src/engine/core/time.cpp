/*
 * Keeps game time in one shared state: frame time advanced by the delta passed to BeginFrame,
 * fixed time advanced in equal steps, and wall time read from a replaceable clock. Each frame,
 * BeginFrame adds the scaled delta to an accumulator, then NextFixedStep is called until it
 * returns false, each true standing for one fixed step to run. While a step is open, deltaTime and
 * time answer with the fixed values. The state has no lock, so calls must come from one thread.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

SystemClock systemClock;

double SystemDate() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct TimeState {
  const Clock* clock = &systemClock;
  // Subtracted from later clock readings, so realtimeSinceStartup starts near zero whatever the
  // clock's own origin is.
  double clockOrigin = systemClock.Now();
  double startupDate = SystemDate();
  // Set by SetStartupDate; negative: the system's date.
  double fixedStartupDate = -1;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double accumulator = 0;
  int64_t frameCount = 0;
  int fixedStepsThisFrame = 0;
  bool inFixedStep = false;
};

TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

double SystemClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) State().fixedDeltaTime = seconds;
}

float Time::timeScale() { return State().timeScale; }

void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }

double Time::time() { return State().inFixedStep ? State().fixedTime : State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
double Time::realtimeSinceStartup() { return State().clock->Now() - State().clockOrigin; }
int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

void Time::SetClock(const Clock* clock) {
  TimeState& s = State();
  s.clock = clock ? clock : &systemClock;
  s.clockOrigin = s.clock->Now();
  // Sampled together with clockOrigin, because dateNow adds the time elapsed since that origin.
  s.startupDate = s.fixedStartupDate >= 0 ? s.fixedStartupDate : SystemDate();
}

double Time::dateNow() { return State().startupDate + realtimeSinceStartup(); }

void Time::SetStartupDate(double secondsSinceEpoch) {
  TimeState& s = State();
  s.fixedStartupDate = secondsSinceEpoch;
  // Elapsed time is taken off the system's date because dateNow adds it back: at date 1000 with 30
  // s elapsed this stores 970, and dateNow reads 1000.
  s.startupDate =
      secondsSinceEpoch >= 0 ? secondsSinceEpoch : SystemDate() - realtimeSinceStartup();
}

const Clock& Time::clock() { return *State().clock; }

void Time::Reset() {
  // A fresh TimeState points at the system clock, so the current one is carried over and its
  // origin read again.
  const Clock* clock = State().clock;
  State() = TimeState{};
  SetClock(clock);
}

void Time::BeginFrame(float unscaledDelta) {
  TimeState& s = State();
  // A delta of 0.25 counts as 0.1 and a negative one as 0; the scale applies after the clamp, so a
  // scale of 2 can still give 0.2.
  const float delta = std::clamp(unscaledDelta, 0.0f, kMaxDeltaTime);
  s.unscaledDeltaTime = delta;
  s.deltaTime = delta * s.timeScale;
  s.unscaledTime += delta;
  s.time += s.deltaTime;
  s.accumulator += s.deltaTime;
  s.fixedStepsThisFrame = 0;
  ++s.frameCount;
}

bool Time::NextFixedStep() {
  TimeState& s = State();
  // A small tolerance keeps frame times that are whole multiples of the step exact.
  if (s.accumulator + 1e-9 < s.fixedDeltaTime || s.fixedStepsThisFrame >= kMaxFixedStepsPerFrame) {
    // At the cap the backlog shrinks to one step at most: with 0.2 s stored and steps of 0.02,
    // five steps leave 0.1, which is cut to 0.02.
    if (s.fixedStepsThisFrame >= kMaxFixedStepsPerFrame)
      s.accumulator = std::min<double>(s.accumulator, s.fixedDeltaTime);
    s.inFixedStep = false;
    return false;
  }
  // The tolerance can admit a step slightly early, so the remainder is kept from going below zero.
  s.accumulator = std::max(0.0, s.accumulator - s.fixedDeltaTime);
  s.fixedTime += s.fixedDeltaTime;
  ++s.fixedStepsThisFrame;
  s.inFixedStep = true;
  return true;
}

// Needed only when a caller leaves the step loop early; a false from NextFixedStep has already
// cleared the flag.
void Time::EndFixedSteps() { State().inFixedStep = false; }

}  // namespace engine
