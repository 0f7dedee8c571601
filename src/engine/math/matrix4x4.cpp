/*
 * Builds, combines, applies and inverts 4x4 transforms. The factories start from the identity that
 * a default matrix holds and overwrite only the elements they need, so the bottom row stays 0, 0,
 * 0, 1. Products and point transforms then use the column-vector convention, in which the
 * right-hand matrix acts first. Inversion and the determinant share one adjugate routine, and
 * inverse() is a wrapper that turns a failed TryInverse into the zero matrix.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  Matrix4x4 result;
  result.m[12] = offset.x;
  result.m[13] = offset.y;
  result.m[14] = offset.z;
  return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
  // The formulas below hold for a unit quaternion only; another length would mix scale into the
  // rotation. For 90 degrees about z, zz and wz are both 0.5, so (0, 0) is 0, (1, 0) is 1 and the
  // x axis lands on the y axis.
  const Quaternion q = rotation.normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 result;
  result(0, 0) = 1 - 2 * (yy + zz);
  result(0, 1) = 2 * (xy - wz);
  result(0, 2) = 2 * (xz + wy);
  result(1, 0) = 2 * (xy + wz);
  result(1, 1) = 1 - 2 * (xx + zz);
  result(1, 2) = 2 * (yz - wx);
  result(2, 0) = 2 * (xz - wy);
  result(2, 1) = 2 * (yz + wx);
  result(2, 2) = 1 - 2 * (xx + yy);
  return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 result;
  result.m[0] = scale.x;
  result.m[5] = scale.y;
  result.m[10] = scale.z;
  return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 result = Rotate(rotation);
  // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so this
  // gives T * R * S without two full products. With no rotation, scale 2 and position 5 along x, a
  // point at x = 1 goes to 1 * 2 + 5 = 7.
  for (int row = 0; row < 3; ++row) {
    result(row, 0) *= scale.x;
    result(row, 1) *= scale.y;
    result(row, 2) *= scale.z;
  }
  result.m[12] = position.x;
  result.m[13] = position.y;
  result.m[14] = position.z;
  return result;
}

// Applying a * b to a point equals applying b first and then a, so a parent's matrix belongs on
// the left of its child's.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      result(row, col) = sum;
    }
  }
  return result;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  Vector4 result;
  for (int row = 0; row < 4; ++row)
    result[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
  return result;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    // The tolerance is absolute, not relative: near 1000 neighbouring floats are already about
    // 6e-5 apart, so large elements must match exactly.
    if (std::fabs(a.m[i] - b.m[i]) > 1e-5f) return false;
  }
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector4 result = *this * Vector4{point, 1.0f};
  if (result.w == 0) return result.xyz();
  return {result.x / result.w, result.y / result.w, result.z / result.w};
}

// The bottom row is not read and nothing is divided, so this agrees with MultiplyPoint only when
// that row is 0, 0, 0, 1. Use MultiplyPoint for a projection.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * point.x + a(0, 1) * point.y + a(0, 2) * point.z + a(0, 3),
          a(1, 0) * point.x + a(1, 1) * point.y + a(1, 2) * point.z + a(1, 3),
          a(2, 0) * point.x + a(2, 1) * point.y + a(2, 2) * point.z + a(2, 3)};
}

// The result keeps the matrix's scale and is not normalised. Surface normals under uneven scale
// need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 direction) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * direction.x + a(0, 1) * direction.y + a(0, 2) * direction.z,
          a(1, 0) * direction.x + a(1, 1) * direction.y + a(1, 2) * direction.z,
          a(2, 0) * direction.x + a(2, 1) * direction.y + a(2, 2) * direction.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) result(row, col) = (*this)(col, row);
  }
  return result;
}

namespace {

// The cofactor expansion of a 4x4 matrix, written out: inv holds the
// adjugate, transposed the way the storage order needs.
void Adjugate(const float* a, float* inv) {
  // Each element is a signed 3x3 determinant that leaves out one row and one column of a. For
  // example inv[4], at row 0 and column 1, leaves out row 1 and column 0; that swap is the
  // transposition. The elements of a are read until the end, so inv must not overlap it.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

}  // namespace

float Matrix4x4::determinant() const {
  float inv[16];
  Adjugate(m, inv);
  // Column 0 of the matrix times row 0 of the adjugate. TryInverse repeats this sum because it
  // needs the adjugate as well.
  return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

bool Matrix4x4::TryInverse(Matrix4x4& result) const {
  // Working in a local buffer leaves result untouched on failure and lets a matrix be inverted
  // into itself.
  float inv[16];
  Adjugate(m, inv);
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // Only an exact zero or an overflow to infinity or NaN is refused; a nearly singular matrix
  // still passes and yields very large elements.
  if (det == 0 || !std::isfinite(det)) return false;
  // For Scale(2, 3, 4), inv[0] is 3 * 4 * 1 = 12 and the determinant is 2 * 12 = 24, so the first
  // element becomes 12 / 24 = 0.5.
  const float scale = 1.0f / det;
  for (int i = 0; i < 16; ++i) result.m[i] = inv[i] * scale;
  return true;
}

Matrix4x4 Matrix4x4::inverse() const {
  Matrix4x4 result;
  if (TryInverse(result)) return result;
  // The zero matrix sends each finite point to the origin, even through MultiplyPoint, which skips
  // the division when w is 0.
  return Zero();
}

}  // namespace engine
