#pragma once

#include "engine/math/vector3.h"

namespace engine {

/// A rotation as a unit quaternion. The world is left-handed with +y up, and
/// a positive angle about an axis turns the way the engine's conventions say:
/// a positive rotation about +y turns +z toward +x. Euler angles are in
/// degrees and applied in the engine order: z first, then x, then y.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  /// Rotation by `z` degrees about +z, then `x` about +x, then `y` about +y.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  /// Rotation of `angleDegrees` about `axis` (normalised here; a zero axis
  /// gives the identity).
  static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
  /// The rotation that maps local +z to `forward` and local +y as close to
  /// `upwards` as an orthogonal frame allows. A zero `forward` gives the
  /// identity; an `upwards` parallel to `forward` falls back to the shortest
  /// turn from +z to `forward`.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  /// The shortest rotation that turns direction `from` onto direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Normalised linear interpolation along the shorter arc, t clamped.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion Inverse(Quaternion rotation);
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Angle in degrees between two rotations, 0 to 180.
  static float Angle(Quaternion a, Quaternion b);
  /// Turns `from` toward `to` by at most `maxDegreesDelta`.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  /// The same rotation with unit length; a zero quaternion gives the identity.
  Quaternion normalized() const;
  void Normalize() { *this = normalized(); }
  /// Euler angles in degrees, each in [0, 360), such that
  /// Euler(eulerAngles()) is this rotation.
  Vector3 eulerAngles() const;
  /// The angle in degrees (0 to 360) and unit axis of this rotation; the
  /// identity reports angle 0 about +x.
  void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

  constexpr Quaternion operator-() const { return {-x, -y, -z, -w}; }
};

/// Applies `b` first, then `a`.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Rotates the vector `v` by `rotation`.
constexpr Vector3 operator*(Quaternion rotation, Vector3 v) {
  // v + 2w(q x v) + 2 q x (q x v), with q the vector part.
  const Vector3 q{rotation.x, rotation.y, rotation.z};
  const Vector3 t = 2.0f * Vector3::Cross(q, v);
  return v + rotation.w * t + Vector3::Cross(q, t);
}

/// Same rotation: q and -q both count, within float noise.
constexpr bool operator==(Quaternion a, Quaternion b) {
  const float dot = Quaternion::Dot(a, b);
  return dot > 0.999999f || dot < -0.999999f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
