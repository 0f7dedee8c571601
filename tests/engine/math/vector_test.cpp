/*
 * Checks Vector3 and Vector2 against small hand-worked cases, most of them compared with the
 * types' own operator==. That operator accepts a tiny difference, and the equality test pins how
 * tiny, so the other EXPECT_EQ lines on vectors are only as strict as that threshold. Angles get a
 * wider margin in degrees. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
namespace {

struct CrossCase {
  Vector3 a, b, expected;
};

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
  // With up = (0, 1, 0) and forward = (0, 0, 1), the x part of the first product is 1 * 1 - 0 * 0
  // = 1, which is right. The fourth case swaps the first one's operands, so the sign flips and
  // gives left.
  const CrossCase cases[] = {
      {Vector3::up(), Vector3::forward(), Vector3::right()},
      {Vector3::forward(), Vector3::right(), Vector3::up()},
      {Vector3::right(), Vector3::up(), Vector3::forward()},
      {Vector3::forward(), Vector3::up(), Vector3::left()},
      {{2, 0, 0}, {0, 3, 0}, {0, 0, 6}},
  };
  for (const CrossCase& c : cases) EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
}

TEST(Vector3, EqualityUsesTheSquaredDistanceThreshold) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 5e-6f, 2, 3));  // 2.5e-11 apart
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1 + 2e-5f, 2, 3));  // 4e-10 apart
  EXPECT_EQ(Vector2(0, 0), Vector2(5e-6f, 0));
  EXPECT_NE(Vector2(0, 0), Vector2(2e-5f, 0));
}

TEST(Vector3, NormalisingZeroGivesZero) {
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
  EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
  Vector3 v(0, 0, -7);
  v.Normalize();
  EXPECT_EQ(v, Vector3::back());
}

TEST(Vector3, LerpClampsItsParameterAndLerpUnclampedDoesNot) {
  const Vector3 a(0, 0, 0), b(2, 4, -2);
  EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, -1));
  EXPECT_EQ(Vector3::Lerp(a, b, 3), b);
  // Past the end the line is extended: 1.5 times (2, 4, -2) is (3, 6, -3).
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3, 6, -3));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {1, 1}, 2), Vector2(1, 1));
}

struct AngleCase {
  Vector3 from, to;
  float angle;        // unsigned
  float signedAbout;  // about +y
};

TEST(Vector3, AnglesInDegreesAndTheSignAboutAnAxis) {
  // Opposite vectors have a zero cross product, which carries no sign; the value pinned for them
  // is +180. A zero vector must give 0 rather than NaN.
  const AngleCase cases[] = {
      {Vector3::forward(), Vector3::right(), 90, 90},  // +z toward +x is positive about +y
      {Vector3::forward(), Vector3::left(), 90, -90},
      {Vector3::forward(), Vector3::back(), 180, 180},
      {Vector3::forward(), {1, 0, 1}, 45, 45},
      {Vector3::forward(), Vector3::zero(), 0, 0},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAbout, 1e-3f);
  }
}

TEST(Vector3, ProjectionsReflectionAndClamping) {
  const Vector3 v(3, 4, 5);
  // The dot products are 8 with v and 4 with itself, and 8 / 4 times the axis is (0, 4, 0), so the
  // axis need not have unit length.
  EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2), Vector3(0, 0, 2));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2), Vector3(0, 0, 1));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), Vector3(0, 0, 3));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 3), Vector3(0, 0, 1));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
  EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
  EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(Vector3, IndexingAndCompoundOperators) {
  Vector3 v(1, 2, 3);
  v[1] = 7;
  EXPECT_EQ(v[0] + v[1] + v[2], 11);
  // From (1, 7, 3) the four steps give (2, 8, 4), (4, 16, 8), (0, 16, 8) and (0, 8, 4).
  v += {1, 1, 1};
  v *= 2;
  v -= {4, 0, 0};
  v /= 2;
  EXPECT_EQ(v, Vector3(0, 8, 4));
  EXPECT_EQ(-v, Vector3(0, -8, -4));
  EXPECT_EQ(2.0f * v, v * 2.0f);
  EXPECT_EQ(Vector3(1, 2, 3).xz(), Vector2(1, 3));
  // The second argument becomes y, the part that xz() drops.
  EXPECT_EQ(Vector3::FromXZ({1, 3}, 2), Vector3(1, 2, 3));
}

TEST(Vector2, SignedAngleIsCounterClockwisePositiveAndPerpendicularTurnsLeft) {
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90, 1e-3f);
  EXPECT_NEAR(Vector2::Angle(Vector2::up(), {1, 1}), 45, 1e-3f);
  EXPECT_EQ(Vector2::Angle(Vector2::up(), Vector2::zero()), 0);
  EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
  EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, 4}), 11);
  EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5);
}

}  // namespace
}  // namespace engine
