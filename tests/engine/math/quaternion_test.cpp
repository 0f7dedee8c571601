#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotationCase {
  float angle;
  Vector3 axis, input, expected;
};

TEST(Quaternion, PositiveRotationsTurnTheLeftHandedWay) {
  const RotationCase cases[] = {
      {90, Vector3::up(), Vector3::forward(), Vector3::right()},  // +z toward +x about +y
      {90, Vector3::up(), Vector3::right(), Vector3::back()},
      {-90, Vector3::up(), Vector3::forward(), Vector3::left()},
      {90, Vector3::right(), Vector3::up(), Vector3::forward()},  // +y toward +z about +x
      {90, Vector3::right(), Vector3::forward(), Vector3::down()},
      {90, Vector3::forward(), Vector3::right(), Vector3::up()},  // +x toward +y about +z
      {180, {0, 5, 0}, {1, 2, 3}, {-1, 2, -3}},                   // the axis need not be unit
      {30, Vector3::zero(), {1, 2, 3}, {1, 2, 3}},                // a zero axis does nothing
  };
  for (const RotationCase& c : cases) {
    ExpectNear(Quaternion::AngleAxis(c.angle, c.axis) * c.input, c.expected);
  }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Quaternion q = Quaternion::Euler(30, 40, 50);
  const Quaternion expected = Quaternion::AngleAxis(40, Vector3::up()) *
                              Quaternion::AngleAxis(30, Vector3::right()) *
                              Quaternion::AngleAxis(50, Vector3::forward());
  EXPECT_EQ(q, expected);
  // z first: pitching 90 about x turns forward straight down, and the yaw
  // applied after it leaves down alone; rolling 90 turns right to up first.
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {
      {0, 0, 0},    {10, 20, 30},   {350, 5, 270}, {45, 180, 90}, {89, 300, 10},
      {271, 45, 0}, {0, 359.5f, 0}, {90, 30, 0},   {270, 200, 0},
  };
  for (const Vector3& angles : cases) {
    const Vector3 back = Quaternion::Euler(angles).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(Mathf::DeltaAngle(back[i], angles[i]), 0, 2e-2f)
          << i << " of " << angles.x << ", " << angles.y << ", " << angles.z;
      EXPECT_GE(back[i], 0);
      EXPECT_LT(back[i], 360);
    }
  }
  // Angles outside [0, 360) come back as the same rotation in range.
  EXPECT_EQ(Quaternion::Euler(Quaternion::Euler(-30, 400, 0).eulerAngles()),
            Quaternion::Euler(-30, 400, 0));
  ExpectNear(Quaternion::Euler(-30, 400, 10).eulerAngles(), {330, 40, 10}, 2e-2f);
}

TEST(Quaternion, LookRotationMapsLocalAxesOntoForwardAndUp) {
  const Vector3 forwards[] = {{0, 0, 1}, {1, 0, 0}, {0, -0.25f, 1}, {-3, 1, -2}, {0.1f, 0, -1}};
  for (const Vector3& forward : forwards) {
    const Quaternion q = Quaternion::LookRotation(forward, Vector3::up());
    ExpectNear(q * Vector3::forward(), forward.normalized());
    // Local +y stays in the plane of forward and world up, on the upper side.
    const Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up(), forward).normalized()), 0, 1e-5f);
    EXPECT_GT(up.y, 0);
    ExpectNear(q * Vector3::right(), Vector3::Cross(Vector3::up(), forward).normalized());
  }
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::Identity());
  // Up parallel to forward: still aims local +z at forward.
  ExpectNear(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(),
             Vector3::up());
}

TEST(Quaternion, FromToRotationTiltsForwardDownward) {
  const Quaternion q = Quaternion::FromToRotation({0, 0, 1}, {0, -0.25f, 1});
  ExpectNear(q * Vector3::forward(), Vector3(0, -0.25f, 1).normalized());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 14.0362f, 1e-3f);
  float angle = 0;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 14.0362f, 1e-3f);
  ExpectNear(axis, Vector3::right());
  // Opposite directions still give a half turn that maps one onto the other.
  ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
             Vector3::back());
  ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(),
             Vector3::left());
}

TEST(Quaternion, InterpolationInverseAndRotateTowards) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
  EXPECT_EQ(Quaternion::Slerp(a, b, 2), b);
  EXPECT_EQ(Quaternion::Lerp(a, b, -1), a);
  // The shorter arc even when the second rotation is stored negated.
  EXPECT_EQ(Quaternion::Slerp(a, -b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
  EXPECT_EQ(Quaternion::Inverse(b) * b, Quaternion::Identity());
  ExpectNear(Quaternion::Inverse(b) * Vector3::right(), Vector3::forward());
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up()));
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
