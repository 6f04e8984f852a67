/*
 * Builds, multiplies, inverts and applies 4x4 transforms held as 16 doubles, column by column. The
 * factories start from the identity the default constructor sets and overwrite only the cells they
 * need. Code that indexes the array directly depends on the layout at() and set() use, column * 4
 * + row, so the two must change together.
 */
#include "quillon/foundation/matrix4.h"

#include <cmath>

namespace quillon {

void Matrix4::setIdentity() {
  m_.fill(0);
  m_[0] = m_[5] = m_[10] = m_[15] = 1;
}

// The comparison is exact, so a product that is the identity only up to rounding gives false.
bool Matrix4::isIdentity() const { return *this == Matrix4(); }

bool Matrix4::is2dAffine() const {
  // Row 2 is not tested because it only produces z: scaling(2, 2, 5) still counts as affine.
  return at(3, 0) == 0 && at(3, 1) == 0 && at(3, 3) == 1 && at(0, 2) == 0 && at(1, 2) == 0 && at(3, 2) == 0;
}

Matrix4 Matrix4::translation(double x, double y, double z) {
  Matrix4 m;
  m.set(0, 3, x);
  m.set(1, 3, y);
  m.set(2, 3, z);
  return m;
}

Matrix4 Matrix4::scaling(double x, double y, double z) {
  Matrix4 m;
  m.set(0, 0, x);
  m.set(1, 1, y);
  m.set(2, 2, z);
  return m;
}

Matrix4 Matrix4::rotationZ(double a) {
  Matrix4 m;
  m.set(0, 0, std::cos(a));
  m.set(0, 1, -std::sin(a));
  m.set(1, 0, std::sin(a));
  m.set(1, 1, std::cos(a));
  return m;
}

Matrix4 Matrix4::rotationX(double a) {
  Matrix4 m;
  m.set(1, 1, std::cos(a));
  m.set(1, 2, -std::sin(a));
  m.set(2, 1, std::sin(a));
  m.set(2, 2, std::cos(a));
  return m;
}

// The signs are mirrored compared with X and Z: +sin sits above the diagonal, so a positive
// quarter turn takes +z to +x.
Matrix4 Matrix4::rotationY(double a) {
  Matrix4 m;
  m.set(0, 0, std::cos(a));
  m.set(0, 2, std::sin(a));
  m.set(2, 0, -std::sin(a));
  m.set(2, 2, std::cos(a));
  return m;
}

Matrix4 Matrix4::fromColumnMajor(const std::array<double, 16>& values) {
  Matrix4 m;
  m.m_ = values;
  return m;
}

// The right operand acts first: translation(10, 0) * scaling(2, 2) sends (3, 0) to (16, 0), the
// reverse order to (26, 0).
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
      r.set(row, col, sum);
    }
  return r;
}

// Expands over 2x2 minors: b00 to b05 come from the first two columns, b06 to b11 from the last
// two. For scaling(2, 3) only b00 = 6 and b11 = 1 are nonzero, giving 6.
double Matrix4::determinant() const {
  const auto& a = m_;
  const double b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4];
  const double b02 = a[0] * a[7] - a[3] * a[4], b03 = a[1] * a[6] - a[2] * a[5];
  const double b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
  const double b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
  const double b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
  const double b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
  return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

std::optional<Matrix4> Matrix4::inverted() const {
  const auto& a = m_;
  const double b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4];
  const double b02 = a[0] * a[7] - a[3] * a[4], b03 = a[1] * a[6] - a[2] * a[5];
  const double b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
  const double b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
  const double b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
  const double b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
  const double det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
  // Only an exact zero or a non-finite determinant is refused; a tiny one still yields an inverse,
  // with very large entries.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  const double inv = 1.0 / det;
  std::array<double, 16> r{};
  // Each entry is a cofactor over the determinant, already transposed into storage order. For
  // scaling(2, 4) the determinant is 8, so r[0] = 4 / 8 = 0.5 and r[5] = 2 / 8 = 0.25.
  r[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * inv;
  r[1] = (-a[1] * b11 + a[2] * b10 - a[3] * b09) * inv;
  r[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv;
  r[3] = (-a[9] * b05 + a[10] * b04 - a[11] * b03) * inv;
  r[4] = (-a[4] * b11 + a[6] * b08 - a[7] * b07) * inv;
  r[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv;
  r[6] = (-a[12] * b05 + a[14] * b02 - a[15] * b01) * inv;
  r[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv;
  r[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv;
  r[9] = (-a[0] * b10 + a[1] * b08 - a[3] * b06) * inv;
  r[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv;
  r[11] = (-a[8] * b04 + a[9] * b02 - a[11] * b00) * inv;
  r[12] = (-a[4] * b09 + a[5] * b07 - a[6] * b06) * inv;
  r[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv;
  r[14] = (-a[12] * b03 + a[13] * b01 - a[14] * b00) * inv;
  r[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv;
  return fromColumnMajor(r);
}

// The point is taken at z = 0, so column 2 never contributes.
Offset Matrix4::transformPoint(Offset p) const {
  const double x = at(0, 0) * p.dx + at(0, 1) * p.dy + at(0, 3);
  const double y = at(1, 0) * p.dx + at(1, 1) * p.dy + at(1, 3);
  const double w = at(3, 0) * p.dx + at(3, 1) * p.dy + at(3, 3);
  // A w of 1 needs no division and a w of 0 allows none; both return x and y as they are.
  if (w == 1.0 || w == 0.0) return {x, y};
  return {x / w, y / w};
}

// Gives the axis-aligned box around the four mapped corners, since rotation can make any corner
// the extreme one. A quarter turn of (0, 0, 4, 2) gives about (-2, 0, 0, 4).
Rect Matrix4::transformRect(const Rect& r) const {
  const Offset a = transformPoint(r.topLeft());
  const Offset b = transformPoint({r.right, r.top});
  const Offset c = transformPoint(r.bottomRight());
  const Offset d = transformPoint({r.left, r.bottom});
  return {std::min({a.dx, b.dx, c.dx, d.dx}), std::min({a.dy, b.dy, c.dy, d.dy}),
          std::max({a.dx, b.dx, c.dx, d.dx}), std::max({a.dy, b.dy, c.dy, d.dy})};
}

}  // namespace quillon
