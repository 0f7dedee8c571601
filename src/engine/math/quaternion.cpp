/*
 * Builds, blends and takes apart rotations held as quaternions. Euler goes through AngleAxis,
 * LookRotation through FromFrame or FromToRotation, and Slerp and RotateTowards through
 * SlerpUnclamped. A zero axis, direction or quaternion gives the identity instead of a division by
 * zero. Angles are degrees at the interface and radians inside. No state is shared, so calls need
 * no particular order.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Builds the quaternion of an orthonormal frame whose columns are the images
// of +x, +y and +z.
Quaternion FromFrame(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Pick the largest diagonal term so the square root never sees a value
  // near zero.
  if (trace > 0) {
    // Here s is 4w. The identity frame has trace 3, so s = 4, w = 1 and the other parts are 0.
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    // Here s is 4x. A half turn about +x has m00 = 1 and m11 = m22 = -1, so s = 4 and q = (1, 0,
    // 0, 0). The two branches below do the same for y and z.
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // The rightmost factor acts first. eulerAngles() takes apart this same order, so the two must
  // change together.
  return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
         AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  // normalized() returns exactly zero for an axis too short to trust, so an exact comparison is
  // enough.
  if (unit.sqrMagnitude() == 0) return Identity();
  const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return Identity();
  const Vector3 r = Vector3::Cross(upwards, f).normalized();
  // An upwards that is zero or parallel to f leaves no right vector to build a frame from.
  if (r.sqrMagnitude() == 0) return FromToRotation(Vector3::forward(), f);
  // f and r are unit vectors at right angles, so their cross product already has unit length.
  return FromFrame(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return Identity();
  const float dot = Vector3::Dot(a, b);
  if (dot < -0.999999f) {
    // Opposite directions: any axis at right angles serves for a half turn.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // When a lies along the x axis the first cross product vanishes, but +y is then at right
    // angles to a.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // For an angle d between a and b, (axis * sin d, 1 + cos d) points the same way as (axis *
  // sin(d/2), cos(d/2)), so normalising halves the angle without trigonometry. At 90 degrees both
  // |c| and w are 1 and become 0.707.
  return Quaternion{c.x, c.y, c.z, 1.0f + dot}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float dot = Dot(a, b);
  // q and -q are the same rotation; take the shorter way round.
  if (dot < 0) {
    b = -b;
    dot = -dot;
  }
  // Close to dot = 1 sinTheta nears zero and the weights below would divide by it. Over so small
  // an arc the straight blend is nearly the same.
  if (dot > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(std::min(dot, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                    wa * a.w + wb * b.w}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Without the flip, blending q with -q would pass through zero at t = 0.5.
  if (Dot(a, b) < 0) b = -b;
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
  const float sqrLength = Dot(rotation, rotation);
  if (sqrLength == 0) return Identity();
  // Dividing by the squared length gives a true inverse for non-unit input too: w = 2 alone
  // becomes 2 / 4 = 0.5.
  return {-rotation.x / sqrLength, -rotation.y / sqrLength, -rotation.z / sqrLength,
          rotation.w / sqrLength};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as one rotation, and the cap keeps rounding from
  // pushing acos out of its domain.
  const float dot = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  if (dot > 0.999999f) return 0;
  return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Angle returns exactly 0 for nearly equal rotations, so this both snaps to the target and
  // avoids dividing by zero. With 90 degrees to go and a step of 30, t is 1/3.
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length < 1e-12f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  // Terms of the rotation matrix Ry * Rx * Rz that the three angles show in.
  const float m02 = 2.0f * (q.x * q.z + q.y * q.w);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.z * q.w);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.x * q.w);
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m20 = 2.0f * (q.x * q.z - q.y * q.w);
  const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) < 0.99999f) {
    ex = std::asin(sinX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so put
    // all of it in y.
    ex = sinX > 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    // With z taken as 0, m20 is -sin(y) and m00 is cos(y), while m02 and m22 both vanish here.
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  auto wrap = [](float radians) {
    float degrees = Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
    // Keeps the range half-open should rounding yield 360 itself.
    return degrees >= 360.0f ? 0.0f : degrees;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
  Quaternion q = normalized();
  const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  angleDegrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  // With w near 1 or -1 the vector part is too small to give an axis. A w of -1 would read as 360
  // degrees, so the angle is reset as well.
  if (sinHalf < 1e-6f) {
    angleDegrees = 0;
    axis = Vector3::right();
    return;
  }
  axis = Vector3{q.x / sinHalf, q.y / sinHalf, q.z / sinHalf};
}

}  // namespace engine
