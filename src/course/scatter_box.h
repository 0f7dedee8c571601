#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/vector3.h"

namespace Kestrel {

/// Fills a box (centred on its object) with a grid of copies of a template,
/// each scaled to its cell: the balls of the finish basin. Applying new
/// parameters reuses the copies it already made and destroys the surplus.
class ScatterBox : public engine::Behaviour {
 public:
  struct Parameters {
    float width = 1;
    float depth = 1;
    float height = 1;
    int32_t widthCount = 10;
    int32_t depthCount = 10;
    int32_t heightCount = 10;
  };

  Parameters parameters;
  engine::Template prefabToScatter;
  /// The copies, in the order they were laid out (x, then y, then z fastest).
  std::vector<engine::Ref<engine::GameObject>> scatteredInstances;

  /// Stores the parameters and lays the copies out again.
  void ApplyParameters(const Parameters& newParameters);
  void UpdateScatter();

  float Width() const { return parameters.width; }
  float Depth() const { return parameters.depth; }
  float Height() const { return parameters.height; }
  int32_t WidthCount() const { return parameters.widthCount; }
  int32_t DepthCount() const { return parameters.depthCount; }
  int32_t HeightCount() const { return parameters.heightCount; }
  /// (width, height, depth).
  engine::Vector3 Size() const { return {parameters.width, parameters.height, parameters.depth}; }
  /// The size of one cell; an axis without cells has cells of size 0.
  engine::Vector3 CellSize() const;
};

}  // namespace Kestrel
