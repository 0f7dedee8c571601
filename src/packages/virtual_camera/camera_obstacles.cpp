#include "packages/virtual_camera/camera_obstacles.h"

#include <algorithm>
#include <cmath>

namespace packages::virtual_camera {

float SweepSphereAgainstBox(const engine::Vector3& a_rOrigin, const engine::Vector3& a_rDirection,
                            float a_fLength, float a_fRadius, const engine::Vector3& a_rCenter,
                            const engine::Quaternion& a_rRotation,
                            const engine::Vector3& a_rHalfExtents) {
  // In the box's own frame the sweep is a ray against the box grown by the
  // radius: a little generous at the corners, which only keeps the camera
  // further out.
  const engine::Quaternion toLocal = engine::Quaternion::Inverse(a_rRotation);
  const engine::Vector3 o = toLocal * (a_rOrigin - a_rCenter);
  const engine::Vector3 d = toLocal * a_rDirection;
  const float origin[3] = {o.x, o.y, o.z};
  const float direction[3] = {d.x, d.y, d.z};
  const float half[3] = {a_rHalfExtents.x + a_fRadius, a_rHalfExtents.y + a_fRadius,
                         a_rHalfExtents.z + a_fRadius};
  // A sweep that starts inside cannot get out of it by moving the camera
  // along the ray: such a box is looked through.
  if (std::fabs(o.x) < half[0] && std::fabs(o.y) < half[1] && std::fabs(o.z) < half[2])
    return a_fLength;
  float enter = 0;
  float leave = a_fLength;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(direction[axis]) < 1e-8f) {
      if (std::fabs(origin[axis]) > half[axis]) return a_fLength;
      continue;
    }
    float t1 = (-half[axis] - origin[axis]) / direction[axis];
    float t2 = (half[axis] - origin[axis]) / direction[axis];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return a_fLength;
  }
  return enter;
}

float SweepSphereAgainstSphere(const engine::Vector3& a_rOrigin,
                               const engine::Vector3& a_rDirection, float a_fLength,
                               float a_fRadius, const engine::Vector3& a_rCenter,
                               float a_fSphereRadius) {
  const float reach = a_fRadius + a_fSphereRadius;
  const engine::Vector3 m = a_rOrigin - a_rCenter;
  const float c = engine::Vector3::Dot(m, m) - reach * reach;
  if (c <= 0) return a_fLength;
  const float b = engine::Vector3::Dot(m, a_rDirection);
  if (b > 0) return a_fLength;
  const float discriminant = b * b - c;
  if (discriminant < 0) return a_fLength;
  return std::min(a_fLength, -b - std::sqrt(discriminant));
}

}  // namespace packages::virtual_camera
