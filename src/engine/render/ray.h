#pragma once

#include "engine/math/vector3.h"

namespace engine {

/// A half-line from `origin` along `direction` (kept unit length by the
/// constructor; a zero direction stays zero).
struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  Ray(Vector3 rayOrigin, Vector3 rayDirection)
      : origin(rayOrigin), direction(rayDirection.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
