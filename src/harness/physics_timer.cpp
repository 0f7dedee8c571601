/*
 * Times the physics step with one clock reading in a system ordered before it and one in a system
 * ordered after it. Both share a single static record, which the public methods also read and
 * change. The record outlasts a scene load.
 */
#include "harness/physics_timer.h"

#include <chrono>

#include "engine/core/scene.h"

namespace harness {
namespace {

using Clock = std::chrono::steady_clock;

struct Totals {
  bool counting = false;
  int64_t steps = 0;
  double worldSeconds = 0;
  double lastStepSeconds = 0;
  Clock::time_point stepStart;
};

Totals& State() {
  static Totals totals;
  return totals;
}

// The physics world runs at -1000; these run right before and right after it.
class PhysicsStepStart : public engine::SceneSystem {
 public:
  int order() const override { return -1001; }
  void FixedStep(float) override { State().stepStart = Clock::now(); }
};

class PhysicsStepEnd : public engine::SceneSystem {
 public:
  int order() const override { return -999; }
  void FixedStep(float) override {
    Totals& t = State();
    // Set ahead of the counting test, so the last step's time is known even while the totals stand
    // still.
    t.lastStepSeconds = std::chrono::duration<double>(Clock::now() - t.stepStart).count();
    if (!t.counting) return;
    t.worldSeconds += t.lastStepSeconds;
    ++t.steps;
  }
};

}  // namespace

void PhysicsTimer::Install() {
  engine::Scene& scene = engine::Scene::Active();
  scene.System<PhysicsStepStart>();
  scene.System<PhysicsStepEnd>();
}

// Leaves the counting switch as it is, so totals can be restarted in the middle of a measurement.
void PhysicsTimer::Clear() {
  Totals& t = State();
  t.steps = 0;
  t.worldSeconds = 0;
  t.lastStepSeconds = 0;
}

void PhysicsTimer::SetCounting(bool counting) { State().counting = counting; }

int64_t PhysicsTimer::steps() { return State().steps; }
double PhysicsTimer::worldSeconds() { return State().worldSeconds; }
double PhysicsTimer::lastStepSeconds() { return State().lastStepSeconds; }

}  // namespace harness
