#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Camera;
class Mesh;
class MeshFilter;
}  // namespace engine

namespace Stepdash {

/// The world around the course, always at the horizon: a sky dome shaded
/// from `topColor` overhead through `horizonColor` to `depthColor` straight
/// down (the course floats high in the air, and looking down the stairs
/// shows mostly the air below), with whatever distant scenery the designer
/// hangs under this object (hills, islands, clouds). Every frame, after
/// the camera has moved, the object goes to the camera's position, so the
/// scenery never comes nearer; turning still sweeps across it.
///
/// The horizon colour is also the camera's background and the fog's, so
/// the far coils of the course fade into the air; a theme recolours all
/// three through its skin applicators.
class SkyBackdrop : public engine::Behaviour {
 public:
  engine::Color topColor{0.33f, 0.6f, 0.95f, 1};
  engine::Color horizonColor{0.78f, 0.9f, 1.0f, 1};
  engine::Color depthColor{0.42f, 0.7f, 0.96f, 1};
  /// The camera followed, whose background takes the horizon colour.
  engine::Ref<engine::Camera> camera;
  /// The dome, a sphere around this object's origin.
  engine::Ref<engine::MeshFilter> dome;
  /// Linear fog in the horizon colour between these distances (metres).
  float fogStartDistance = 35;
  float fogEndDistance = 190;

  /// A sphere of `radius` seen from inside, its vertex colours still white.
  static std::shared_ptr<engine::Mesh> CreateDomeMesh(float radius);
  /// The dome's colour in a direction whose height over its length is
  /// `a_fUp` (-1 straight down, 0 level, 1 overhead).
  engine::Color ColorAt(float a_fUp) const;
  /// Shades the dome and sets the background and the fog now.
  void ApplyColors();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Color appliedTop_, appliedHorizon_, appliedDepth_;
  bool applied_ = false;
};

}  // namespace Stepdash
