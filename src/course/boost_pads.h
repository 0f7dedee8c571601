#pragma once

#include <vector>

#include "course/boost_pad_layout.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game_flow/execution_order.h"

namespace Stepdash {

class Stairs;

/// Where the boost pads of a staircase go: short rows in one of three lanes
/// at random intervals, drawn from the same seed as the staircase so a level
/// always has the same pads. Computed when created, unless a layout is
/// already stored.
class BoostPads : public engine::Behaviour {
 public:
  /// One pad: a world pose, tilted down the slope.
  struct BoostPadDescription {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  static constexpr int kExecutionOrder = GameFramework::ExecutionOrder::kCourseReaders;

  engine::Ref<Stairs> stairs;
  /// Shortest gap before a row, in steps.
  int spacingBetweenBoost_min = 10;
  /// Longest gap before a row, in steps.
  int spacingBetweenBoost_max = 30;
  /// Shortest row, in pads.
  int boostLength_min = 3;
  /// Longest row, in pads.
  int boostLength_max = 9;
  /// Maps a uniform draw to the row-length fraction.
  engine::AnimationCurve boostLength_probabilityCurve = engine::AnimationCurve::Linear01();
  /// Sideways offset of the outer lanes, as a fraction of half the step width.
  float offsetX_InStepWidthPercent_Max = 0.5f;
  /// Height above the step's top face, as a fraction of the step height.
  float offsetY_InStepHeightPercent = 1;
  /// The computed pads, in path order.
  std::vector<BoostPadDescription> boostPadDescriptions;
  /// The list has been computed.
  bool boostPadsGenerated = false;

  const std::vector<BoostPadDescription>& BoostPadDescriptions() const {
    return boostPadDescriptions;
  }
  int BoostPadCount() const { return static_cast<int>(boostPadDescriptions.size()); }
  /// Replaces the list from the staircase (empty, with a warning, without one).
  void GenerateBoostPads();

  void Awake() override;
};

}  // namespace Stepdash
