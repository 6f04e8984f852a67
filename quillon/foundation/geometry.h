#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Offset {
  double dx = 0;
  double dy = 0;

  constexpr Offset() = default;
  constexpr Offset(double x, double y) : dx(x), dy(y) {}
  static constexpr Offset zero() { return {}; }

  double distance() const { return std::hypot(dx, dy); }
  constexpr Offset operator+(Offset o) const { return {dx + o.dx, dy + o.dy}; }
  constexpr Offset operator-(Offset o) const { return {dx - o.dx, dy - o.dy}; }
  constexpr Offset operator-() const { return {-dx, -dy}; }
  constexpr Offset operator*(double f) const { return {dx * f, dy * f}; }
  constexpr Offset operator/(double f) const { return {dx / f, dy / f}; }
  Offset& operator+=(Offset o) { dx += o.dx; dy += o.dy; return *this; }
  bool operator==(const Offset&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;

  constexpr Size() = default;
  constexpr Size(double w, double h) : width(w), height(h) {}
  static constexpr Size zero() { return {}; }
  static constexpr Size square(double d) { return {d, d}; }
  static constexpr Size infinite() { return {kInfinity, kInfinity}; }

  bool isEmpty() const { return width <= 0 || height <= 0; }
  bool isFinite() const { return std::isfinite(width) && std::isfinite(height); }
  double shortestSide() const { return std::min(width, height); }
  double longestSide() const { return std::max(width, height); }
  double aspectRatio() const { return height != 0 ? width / height : 0; }
  constexpr Size operator*(double f) const { return {width * f, height * f}; }
  constexpr Size operator/(double f) const { return {width / f, height / f}; }
  constexpr Offset toOffset() const { return {width, height}; }
  bool contains(Offset p) const { return p.dx >= 0 && p.dx < width && p.dy >= 0 && p.dy < height; }
  bool operator==(const Size&) const = default;
};

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr Rect fromLTRB(double l, double t, double r, double b) { return {l, t, r, b}; }
  static constexpr Rect fromLTWH(double l, double t, double w, double h) { return {l, t, l + w, t + h}; }
  static constexpr Rect fromOffsetSize(Offset o, Size s) { return fromLTWH(o.dx, o.dy, s.width, s.height); }
  static constexpr Rect fromCenter(Offset c, double w, double h) {
    return {c.dx - w / 2, c.dy - h / 2, c.dx + w / 2, c.dy + h / 2};
  }
  static constexpr Rect fromCircle(Offset c, double r) { return {c.dx - r, c.dy - r, c.dx + r, c.dy + r}; }
  static Rect fromPoints(Offset a, Offset b) {
    return {std::min(a.dx, b.dx), std::min(a.dy, b.dy), std::max(a.dx, b.dx), std::max(a.dy, b.dy)};
  }
  static constexpr Rect zero() { return {}; }
  static constexpr Rect largest() { return {-1e9, -1e9, 1e9, 1e9}; }

  constexpr double width() const { return right - left; }
  constexpr double height() const { return bottom - top; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr Offset topLeft() const { return {left, top}; }
  constexpr Offset bottomRight() const { return {right, bottom}; }
  constexpr Offset center() const { return {(left + right) / 2, (top + bottom) / 2}; }
  bool isEmpty() const { return left >= right || top >= bottom; }
  bool contains(Offset p) const { return p.dx >= left && p.dx < right && p.dy >= top && p.dy < bottom; }
  constexpr Rect shift(Offset o) const { return {left + o.dx, top + o.dy, right + o.dx, bottom + o.dy}; }
  constexpr Rect inflate(double d) const { return {left - d, top - d, right + d, bottom + d}; }
  constexpr Rect deflate(double d) const { return inflate(-d); }
  Rect intersect(const Rect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  Rect expandToInclude(const Rect& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  bool overlaps(const Rect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool operator==(const Rect&) const = default;
};

struct Radius {
  double x = 0;
  double y = 0;
  static constexpr Radius circular(double r) { return {r, r}; }
  static constexpr Radius elliptical(double x, double y) { return {x, y}; }
  static constexpr Radius zero() { return {}; }
  bool operator==(const Radius&) const = default;
};

// A rectangle with an elliptical radius per corner.
struct RRect {
  Rect rect;
  Radius topLeft;
  Radius topRight;
  Radius bottomRight;
  Radius bottomLeft;

  static RRect fromRectAndRadius(const Rect& r, Radius radius) { return {r, radius, radius, radius, radius}; }
  static RRect fromRectAndCorners(const Rect& r, Radius tl, Radius tr, Radius br, Radius bl) {
    return {r, tl, tr, br, bl};
  }
  bool isRect() const {
    return topLeft == Radius{} && topRight == Radius{} && bottomRight == Radius{} && bottomLeft == Radius{};
  }
  // Radii shrunk in proportion so that adjacent corners never overlap.
  RRect scaleRadii() const;
  bool contains(Offset p) const;
  RRect shift(Offset o) const { return {rect.shift(o), topLeft, topRight, bottomRight, bottomLeft}; }
  RRect inflate(double d) const;
  bool operator==(const RRect&) const = default;
};

}  // namespace quillon
