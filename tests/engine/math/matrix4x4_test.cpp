/*
 * Checks how Matrix4x4 is composed, stored, applied to points and inverted. The expected values
 * come from the same vector and quaternion operations done separately, or from small matrices
 * worked out by hand. Results that went through rotation or division are mostly compared with a
 * tolerance.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectIdentity(const Matrix4x4& m, float tolerance) {
  // Relies on a default-constructed matrix being the identity, as do the tests below that start
  // from one.
  const Matrix4x4 identity;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], identity.m[i], tolerance) << "element " << i;
}

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// No scale component is zero, so each pose has an inverse. Both orders of the product are checked.
TEST(Matrix4x4, TrsTimesItsInverseIsIdentity) {
  const Pose poses[] = {
      {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
      {{1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3}},
      {{-40, 7, 100}, Quaternion::AngleAxis(135, {1, 1, 0}), {0.1f, 0.1f, 8}},
  };
  for (const Pose& p : poses) {
    const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
    ExpectIdentity(m * m.inverse(), 1e-4f);
    ExpectIdentity(m.inverse() * m, 1e-4f);
  }
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
  const Vector3 position(1, 2, 3);
  const Quaternion rotation = Quaternion::AngleAxis(90, Vector3::up());
  const Vector3 scale(2, 3, 4);
  const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  const Vector3 point(1, 1, 1);
  // Scaling gives (2, 3, 4), the quarter turn about y gives (4, 3, -2), and adding the position
  // gives (5, 5, 1).
  ExpectNear(m.MultiplyPoint3x4(point), position + rotation * Vector3::Scale(scale, point));
  ExpectNear(m.MultiplyPoint(point), position + rotation * Vector3::Scale(scale, point));
  // A vector is scaled and rotated but not translated: (0, 0, 1) becomes (0, 0, 4), then (4, 0,
  // 0).
  ExpectNear(m.MultiplyVector(Vector3::forward()), {4, 0, 0});
  EXPECT_EQ(m,
            Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale));
}

TEST(Matrix4x4, StorageIsColumnMajor) {
  const Matrix4x4 m = Matrix4x4::Translate({5, 6, 7});
  // GL reads the translation from the last four floats.
  EXPECT_EQ(m.m[12], 5);
  EXPECT_EQ(m.m[13], 6);
  EXPECT_EQ(m.m[14], 7);
  // Access is by row, then column, and the element sits at column * 4 + row, so (0, 3) is m[12].
  EXPECT_EQ(m(0, 3), 5);
  EXPECT_EQ(m.GetColumn(3), Vector4(5, 6, 7, 1));
  EXPECT_EQ(m.transpose()(3, 0), 5);
  Matrix4x4 n;
  n.SetColumn(1, {1, 2, 3, 4});
  EXPECT_EQ(n.m[4], 1);
  EXPECT_EQ(n(3, 1), 4);
  EXPECT_EQ(n.GetRow(3), Vector4(0, 4, 0, 1));
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
  Matrix4x4 projective;
  // For the point (2, 4, 1), w' is 1 + 1 = 2, which halves the result to (1, 2, 0.5).
  projective(3, 2) = 1;  // w' = z + w
  projective(3, 3) = 1;
  ExpectNear(projective.MultiplyPoint({2, 4, 1}), {1, 2, 0.5f});
  // The affine form ignores the bottom row.
  ExpectNear(projective.MultiplyPoint3x4({2, 4, 1}), {2, 4, 1});
}

TEST(Matrix4x4, SingularMatrixHasNoInverse) {
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  // Starts with a recognisable value to show that a failed TryInverse leaves its output untouched,
  // whereas inverse() returns the zero matrix.
  Matrix4x4 out = Matrix4x4::Translate({9, 9, 9});
  EXPECT_FALSE(flat.TryInverse(out));
  EXPECT_EQ(out, Matrix4x4::Translate({9, 9, 9}));
  EXPECT_EQ(flat.inverse(), Matrix4x4::Zero());
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24);
}

}  // namespace
}  // namespace engine
