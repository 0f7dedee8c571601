#pragma once

#include <cstdint>

namespace engine {

/// The wall clock, behind an interface so tests (and headless runs) can drive it.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds from an arbitrary origin; never goes back.
  virtual double Now() const = 0;
};

class SystemClock : public Clock {
 public:
  double Now() const override;
};

/// A clock that moves only when told.
class ManualClock : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

/// Game time. During FixedUpdate and the physics step, deltaTime reads the
/// fixed delta, as components expect.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  /// Scaled seconds since start-up.
  static double time();
  static double unscaledTime();
  static double fixedTime();
  /// Wall-clock seconds since start-up.
  static double realtimeSinceStartup();
  /// The calendar date in seconds since 1970-01-01 UTC: the system's date
  /// when the clock was set plus realtimeSinceStartup, so a scripted clock
  /// moves the date with it (a day's wait plays out on a test's clock, and a
  /// headless run's dates follow its simulated frames).
  static double dateNow();
  /// Fixes the date the clock starts from (tests); a negative value goes
  /// back to the system's date. Reset forgets it.
  static void SetStartupDate(double secondsSinceEpoch);
  static int64_t frameCount();
  static bool inFixedTimeStep();

  /// The clock behind realtimeSinceStartup; null restores the system clock.
  /// The clock must outlive its use.
  static void SetClock(const Clock* clock);
  static const Clock& clock();

  /// Most fixed steps one frame may run; a long stall is not caught up.
  static constexpr int kMaxFixedStepsPerFrame = 5;
  /// A frame longer than this counts as this long.
  static constexpr float kMaxDeltaTime = 0.1f;

  /// Back to start-up values (tests).
  static void Reset();

  // The main loop's side.
  static void BeginFrame(float unscaledDelta);
  /// Takes one fixed step out of the accumulator, if one is due.
  static bool NextFixedStep();
  static void EndFixedSteps();
};

}  // namespace engine
