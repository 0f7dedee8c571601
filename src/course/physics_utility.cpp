/*
 * Free-fall times under the physics world's gravity, read afresh on each call.
 */
#include "course/physics_utility.h"

#include <cmath>

#include "engine/physics/physics.h"

namespace Stepdash {

float PhysicsUtility::DefaultGravity() { return std::fabs(engine::Physics::gravity().y); }

float PhysicsUtility::ComputeFallDuration_NoInitialVelocity(float fallHeight) {
  return std::sqrt(2.0f * fallHeight / DefaultGravity());
}

// The positive root of h = v t + g t^2 / 2: g 10, v 5, h 10 give (15 - 5) / 10 = 1.
float PhysicsUtility::ComputeFallDuration(float fallHeight, float initialVelocity) {
  const float g = DefaultGravity();
  return (std::sqrt(initialVelocity * initialVelocity + 2.0f * g * fallHeight) - initialVelocity) /
         g;
}

}  // namespace Stepdash
