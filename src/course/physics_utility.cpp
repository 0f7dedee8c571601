#include "course/physics_utility.h"

#include <cmath>

namespace Stepdash {
namespace {

// The physics layer's gravity; read from there once it is in the tree.
float PhysicsGravityY() { return -9.81f; }

}  // namespace

float PhysicsUtility::DefaultGravity() { return std::fabs(PhysicsGravityY()); }

float PhysicsUtility::ComputeFallDuration_NoInitialVelocity(float fallHeight) {
  return std::sqrt(2.0f * fallHeight / DefaultGravity());
}

float PhysicsUtility::ComputeFallDuration(float fallHeight, float initialVelocity) {
  const float g = DefaultGravity();
  return (std::sqrt(initialVelocity * initialVelocity + 2.0f * g * fallHeight) - initialVelocity) / g;
}

}  // namespace Stepdash
