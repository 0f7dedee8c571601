#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/animation_curve.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

/// The tuning and the seeding of every random layout of the course (a scene
/// singleton): how many steps a level has, how long its flights are and how
/// sharply they turn.
class StairsGeneratorManager : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kStairsGeneratorManager;

  /// Added to the level number to form the seed.
  int startSeed = 0;
  /// Steps after the first one at level 1.
  int level1StepCount = 10;
  /// Steps added per level.
  int stepCountIncreaseByLevel = 10;
  /// Cap on the steps after the first one.
  int maxStepCount = 300;
  /// Shortest flight, in steps.
  int segmentStepCountMin = 5;
  /// Longest flight, in steps (inclusive).
  int segmentStepCountMax = 15;
  /// Largest turn rate of a flight, in degrees per step.
  float curvatureMax = 25;
  /// Maps a uniform draw in [0, 1] to a fraction of curvatureMax; its shape
  /// sets how often flights are straight, gentle or tight.
  engine::AnimationCurve curvatureProbabiltyCurve = engine::AnimationCurve::Linear01();

  /// The live manager, or null.
  static StairsGeneratorManager* Instance();

  /// Seeds the global generator from the level: start seed (0 without a
  /// manager) + `startSeedOffset` + the level without skips.
  static void SetRandomSeedToGeneratorSeed(int startSeedOffset);
  /// Seeds the global generator from the clock, so the draws after a layout
  /// differ from play to play.
  static void ClearRandomSeed();

  /// Steps after the first one for a level:
  /// level1StepCount + stepCountIncreaseByLevel * (level - 1), capped at
  /// maxStepCount, never below 0.
  int TotalStepCount(int level) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Stepdash
