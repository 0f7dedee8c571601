#pragma once

namespace Stepdash {

/// Free-fall timing shared by the jump links and the opponents.
class PhysicsUtility {
 public:
  /// The magnitude of the vertical component of the physics gravity.
  static float DefaultGravity();
  /// Time to fall `fallHeight` from rest: sqrt(2 h / g).
  static float ComputeFallDuration_NoInitialVelocity(float fallHeight);
  /// Time to fall `fallHeight` when already falling at `initialVelocity`
  /// (downward speed): (sqrt(v^2 + 2 g h) - v) / g.
  static float ComputeFallDuration(float fallHeight, float initialVelocity);
};

}  // namespace Stepdash
