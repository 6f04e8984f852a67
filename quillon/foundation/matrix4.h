#pragma once

#include <array>
#include <optional>

#include "quillon/foundation/geometry.h"

namespace quillon {

// A 4x4 transform stored column-major; points are column vectors (x, y, z, 1).
class Matrix4 {
 public:
  Matrix4() { setIdentity(); }
  static Matrix4 identity() { return {}; }
  static Matrix4 translation(double x, double y, double z = 0);
  static Matrix4 scaling(double x, double y, double z = 1);
  static Matrix4 rotationZ(double radians);
  static Matrix4 rotationX(double radians);
  static Matrix4 rotationY(double radians);
  static Matrix4 fromColumnMajor(const std::array<double, 16>& values);

  double at(int row, int column) const { return m_[column * 4 + row]; }
  void set(int row, int column, double v) { m_[column * 4 + row] = v; }
  const std::array<double, 16>& storage() const { return m_; }

  void setIdentity();
  bool isIdentity() const;
  // True when the matrix maps the z = 0 plane affinely (no perspective, no z mixing into x/y).
  bool is2dAffine() const;

  Matrix4 operator*(const Matrix4& o) const;
  void multiply(const Matrix4& o) { *this = *this * o; }
  // Only the last column changes; the same sums as multiply(translation(x, y, z)), term by term.
  void translate(double x, double y, double z = 0) {
    for (int row = 0; row < 4; ++row) {
      m_[12 + row] = m_[row] * x + m_[4 + row] * y + m_[8 + row] * z + m_[12 + row];
    }
  }
  void scale(double x, double y, double z = 1) { multiply(scaling(x, y, z)); }
  void rotateZ(double radians) { multiply(rotationZ(radians)); }

  std::optional<Matrix4> inverted() const;
  double determinant() const;
  Offset transformPoint(Offset p) const;
  Rect transformRect(const Rect& r) const;

  bool operator==(const Matrix4&) const = default;

 private:
  std::array<double, 16> m_{};
};

}  // namespace quillon
