#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

/// A 4x4 float matrix stored column-major (`m[col * 4 + row]`), so it can be
/// handed to a GL uniform as it is. It acts on column vectors: a point p maps
/// to M * p. The matrices here live in the engine's left-handed world; the
/// renderer converts to GL's conventions in one place.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4x4 Identity() { return {}; }
  static constexpr Matrix4x4 Zero() {
    Matrix4x4 result;
    for (float& value : result.m) value = 0;
    return result;
  }

  /// Translation, then rotation, then scale applied to a point in that
  /// reverse order: M = T * R * S.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);

  /// Element at `row`, `col`.
  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

  Vector4 GetColumn(int col) const {
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
  }
  void SetColumn(int col, Vector4 column) {
    m[col * 4] = column.x;
    m[col * 4 + 1] = column.y;
    m[col * 4 + 2] = column.z;
    m[col * 4 + 3] = column.w;
  }
  Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }

  /// A point through the full matrix, divided by the resulting w (for
  /// projections); a w of zero leaves the point undivided.
  Vector3 MultiplyPoint(Vector3 point) const;
  /// A point through an affine matrix: rotation, scale and translation only.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  /// A direction: rotation and scale, no translation.
  Vector3 MultiplyVector(Vector3 direction) const;

  /// The inverse; a singular matrix gives the zero matrix (check with
  /// `TryInverse` when that can happen).
  Matrix4x4 inverse() const;
  /// Writes the inverse and answers true, or answers false for a singular
  /// matrix and leaves `result` alone.
  bool TryInverse(Matrix4x4& result) const;
  Matrix4x4 transpose() const;
  float determinant() const;
  /// The translation column.
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
/// Element-wise within 1e-5.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
