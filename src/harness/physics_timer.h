#pragma once

#include <cstdint>

namespace harness {

/// Wall time of the physics world's steps inside a run, so one run can split
/// a fixed step's cost into the physics and the game around it.
///
/// Two scene systems bracket the scene's `PhysicsWorld` (which steps at
/// order -1000): one runs just before it, one just after, so the time is
/// the whole world step: moved transforms in, the solver, poses out and the
/// delivery of trigger and contact events (whose game callbacks run inside
/// it, a small part next to the solver).
class PhysicsTimer {
 public:
  /// Adds the bracketing systems to the active scene (again after a load,
  /// which throws the scene's systems away).
  static void Install();
  /// Zeroes the totals.
  static void Clear();
  /// Starts or stops adding to the totals.
  static void SetCounting(bool counting);

  /// World steps timed while counting.
  static int64_t steps();
  /// Seconds inside the physics world's steps while counting.
  static double worldSeconds();
  /// Seconds of the last world step (counting or not).
  static double lastStepSeconds();
};

}  // namespace harness
