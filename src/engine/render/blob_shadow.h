#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace engine {

/// A soft dark disc on the ground under the object: a cheap shadow that
/// reads well on a phone. It fades as the object rises above the ground.
class BlobShadow : public Behaviour {
 public:
  /// Radius of the disc on the ground, in metres.
  float radius = 0.5f;
  /// Darkness right under the object at ground level (0 to 1).
  float opacity = 0.55f;
  /// Above this height the shadow has faded out.
  float fadeHeight = 4.0f;
  /// Ground height used when no ground probe is set or the probe misses.
  float groundHeight = 0.0f;
  /// How far below the object the ground probe looks.
  float maxDistance = 20.0f;
  /// Lifts the disc above the ground so it does not fight with it.
  float lift = 0.02f;

  /// Finds the ground under a point: returns true and the ground's height
  /// when something is within `maxDistance` below `from`. The physics layer
  /// or the game sets it (for example to a downward ray cast).
  using GroundProbe = std::function<bool(const Vector3& from, float maxDistance, float& groundY)>;
  static void SetGroundProbe(GroundProbe probe);
  static const GroundProbe& groundProbe();

  void OnEnable() override;
  void OnDisable() override;

  /// Where the disc lies and how dark it is this frame; false when it is not
  /// shown (too high, or nothing under it).
  bool Evaluate(Vector3& center, float& alpha) const;
};

}  // namespace engine
