#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class Stairs;

/// Where the gems of a staircase go: short trails laid out exactly like the
/// rows of boost pads, with their own tuning and seed offset (equal tuning
/// and offset 0 put the gems on the pads).
class Gems : public engine::Behaviour {
 public:
  /// One gem: a world pose, tilted down the slope.
  struct GemDescription {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kCourseReaders;

  engine::Ref<Stairs> stairs;
  /// Added to the staircase's seed for this layout.
  int startSeedOffset = 0;
  int spacingBetweenGem_min = 10;
  int spacingBetweenGem_max = 30;
  int gemTrailLength_min = 3;
  int gemTrailLength_max = 9;
  engine::AnimationCurve gemTrailLength_probabilityCurve = engine::AnimationCurve::Linear01();
  float offsetX_InStepWidthPercent_Max = 0.5f;
  float offsetY_InStepHeightPercent = 1;
  /// The computed gems, in path order.
  std::vector<GemDescription> gemDescriptions;
  /// The list has been computed (named as in the pad layout).
  bool boostPadsGenerated = false;

  const std::vector<GemDescription>& GemDescriptions() const { return gemDescriptions; }
  int GemCount() const { return static_cast<int>(gemDescriptions.size()); }
  /// Replaces the list from the staircase (empty, with a warning, without one).
  void GenerateGems();

  void Awake() override;
};

}  // namespace Stepdash
