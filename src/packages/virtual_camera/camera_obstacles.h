#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace packages::virtual_camera {

/// What stands in the way of a camera, as the scene knows it. A source
/// answers from shapes it already has (the course's boxes, the racers'
/// drawn places) rather than from the physics world: a query there between
/// two steps brings the world's bounds up to date at a moment the race
/// itself never would, which reorders its contact pairs and so changes the
/// race. The camera must never do that.
class CameraObstacleSource : public engine::Behaviour {
 public:
  /// How far a sphere of `a_fRadius` swept from `a_rOrigin` along the unit
  /// `a_rDirection` travels before it touches an obstacle; `a_fLength` when
  /// nothing is in the way.
  virtual float SweepFree(const engine::Vector3& a_rOrigin, const engine::Vector3& a_rDirection,
                          float a_fLength, float a_fRadius) const = 0;
};

/// The distance along a unit direction at which a sphere of `a_fRadius`
/// first touches a box (centre, rotation, half sizes), counting the box
/// grown by the radius; `a_fLength` on a miss, and also when it starts
/// inside (no place along the ray gets the camera out of it).
float SweepSphereAgainstBox(const engine::Vector3& a_rOrigin, const engine::Vector3& a_rDirection,
                            float a_fLength, float a_fRadius, const engine::Vector3& a_rCenter,
                            const engine::Quaternion& a_rRotation,
                            const engine::Vector3& a_rHalfExtents);

/// The same against a ball of `a_fSphereRadius` at `a_rCenter`.
float SweepSphereAgainstSphere(const engine::Vector3& a_rOrigin,
                               const engine::Vector3& a_rDirection, float a_fLength,
                               float a_fRadius, const engine::Vector3& a_rCenter,
                               float a_fSphereRadius);

}  // namespace packages::virtual_camera
