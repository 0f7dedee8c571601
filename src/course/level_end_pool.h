#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace Kestrel {

/// Lays out the finish basin from a few dimensions: the floor, four walls,
/// a kill height just under the floor and the trigger that fills the basin
/// above the floor. All positions are local to the pool object, whose origin
/// is the top centre of the basin, where the racers fall in. Unit cubes
/// placed as the parts take their size from their scale. The finish is
/// built with it when the scene is built; the game never calls it later.
class LevelEndPool : public engine::Behaviour {
 public:
  struct Parameters {
    float width = 18;
    float depth = 25;
    float height = 3;
    float groundHeight = 0.1f;
    float borderSize = 1;
  };

  Parameters parameters;
  // The parts, each optional.
  engine::Ref<engine::Transform> ground;
  engine::Ref<engine::Transform> borderFront;
  engine::Ref<engine::Transform> borderBack;
  engine::Ref<engine::Transform> borderLeft;
  engine::Ref<engine::Transform> borderRight;
  engine::Ref<engine::Transform> killYPlane;
  engine::Ref<engine::Transform> levelEndTrigger;

  /// Stores the parameters and lays the parts out.
  void ApplyParameters(const Parameters& newParameters);
  /// Places every part that is set; the missing ones are skipped.
  void UpdatePool();

  float Width() const { return parameters.width; }
  float Depth() const { return parameters.depth; }
  float Height() const { return parameters.height; }
  float GroundHeight() const { return parameters.groundHeight; }
  float BorderSize() const { return parameters.borderSize; }
  float WidthWithBorders() const { return parameters.width + 2 * parameters.borderSize; }
  float DepthWithBorders() const { return parameters.depth + parameters.borderSize; }
  float HeightWithGround() const { return parameters.groundHeight + parameters.height; }
};

}  // namespace Kestrel
