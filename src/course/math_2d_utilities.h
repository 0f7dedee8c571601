#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Stepdash {

/// Moves points and directions between the 3D world and the horizontal
/// (x, z) plane the path maths works in. A 2D (a, b) is the world's (a, ?, b).
class Math2DUtilities {
 public:
  /// (point.x, 0, point.y).
  static engine::Vector3 Vector2DTo3D(engine::Vector2 point) { return {point.x, 0, point.y}; }
  /// (point.x, planeHeight, point.y).
  static engine::Vector3 HorizontalPlaneTo3D(engine::Vector2 point, float planeHeight) {
    return {point.x, planeHeight, point.y};
  }
  /// (point.x, point.z).
  static engine::Vector2 ProjectToHorizontalPlane(engine::Vector3 point) {
    return {point.x, point.z};
  }
  /// (vector.y, -vector.x): the right of a forward direction seen from above.
  static engine::Vector2 ComputePerpendicular(engine::Vector2 vector) {
    return {vector.y, -vector.x};
  }
};

}  // namespace Stepdash
