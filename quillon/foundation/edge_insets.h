#pragma once

#include "quillon/foundation/geometry.h"

namespace quillon {

struct EdgeInsets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
  static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  static constexpr EdgeInsets fromLTRB(double l, double t, double r, double b) { return {l, t, r, b}; }
  static constexpr EdgeInsets zero() { return {}; }

  constexpr double horizontal() const { return left + right; }
  constexpr double vertical() const { return top + bottom; }
  constexpr Offset topLeft() const { return {left, top}; }
  constexpr Rect deflateRect(const Rect& r) const { return {r.left + left, r.top + top, r.right - right, r.bottom - bottom}; }
  constexpr Rect inflateRect(const Rect& r) const { return {r.left - left, r.top - top, r.right + right, r.bottom + bottom}; }
  constexpr EdgeInsets operator/(double f) const { return {left / f, top / f, right / f, bottom / f}; }
  constexpr EdgeInsets operator*(double f) const { return {left * f, top * f, right * f, bottom * f}; }
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace quillon
