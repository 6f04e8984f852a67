/*
 * Builds and combines minimum and maximum limits for a box's width and height. The operations that
 * derive constraints return new values and leave the original alone, so they can be chained. An
 * infinite maximum means unbounded, and where limits conflict, the constrain, deflate and
 * normalize methods let the minimum win.
 */
#include "quillon/rendering/box_constraints.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace quillon {

// A missing dimension stays open, from 0 to infinity.
BoxConstraints BoxConstraints::tightFor(std::optional<double> width, std::optional<double> height) {
  return {width.value_or(0), width.value_or(kInfinity), height.value_or(0), height.value_or(kInfinity)};
}

BoxConstraints BoxConstraints::tightForFinite(double width, double height) {
  const bool w = std::isfinite(width), h = std::isfinite(height);
  return {w ? width : 0, w ? width : kInfinity, h ? height : 0, h ? height : kInfinity};
}

// Unlike tightFor(), a missing dimension becomes tight at infinity.
BoxConstraints BoxConstraints::expand(std::optional<double> width, std::optional<double> height) {
  return {width.value_or(kInfinity), width.value_or(kInfinity), height.value_or(kInfinity),
          height.value_or(kInfinity)};
}

// std::clamp requires its low bound not to exceed the high one, so the maximum is raised to the
// minimum first.
double BoxConstraints::constrainWidth(double w) const { return std::clamp(w, minWidth, std::max(minWidth, maxWidth)); }
double BoxConstraints::constrainHeight(double h) const {
  return std::clamp(h, minHeight, std::max(minHeight, maxHeight));
}

// Shrinks to the maximums, then grows to the minimums, scaling the other side each time. 400 x 200
// within 100 x 100 becomes 100 x 50. With a minimum height of 80 it grows to 160 x 80, and the
// final constrain() cuts it to 100 x 80, giving up the ratio.
Size BoxConstraints::constrainSizeAndAttemptToPreserveAspectRatio(Size s) const {
  if (isTight()) return smallest();
  double width = s.width, height = s.height;
  // Without a positive width and height there is no usable ratio.
  if (width <= 0 || height <= 0) return constrain(s);
  const double ratio = width / height;
  if (width > maxWidth) {
    width = maxWidth;
    height = width / ratio;
  }
  if (height > maxHeight) {
    height = maxHeight;
    width = height * ratio;
  }
  if (width < minWidth) {
    width = minWidth;
    height = width / ratio;
  }
  if (height < minHeight) {
    height = minHeight;
    width = height * ratio;
  }
  return constrain({width, height});
}

bool BoxConstraints::isSatisfiedBy(Size s) const {
  return minWidth <= s.width && s.width <= maxWidth && minHeight <= s.height && s.height <= maxHeight;
}

// Requested values are clamped into the current range, so the result never leaves it; this needs
// each minimum to be at most its maximum.
BoxConstraints BoxConstraints::tighten(std::optional<double> width, std::optional<double> height) const {
  BoxConstraints c = *this;
  if (width) c.minWidth = c.maxWidth = std::clamp(*width, minWidth, maxWidth);
  if (height) c.minHeight = c.maxHeight = std::clamp(*height, minHeight, maxHeight);
  return c;
}

// Moves both limits into o's range: 0 to 500 within 100 to 300 becomes 100 to 300. o must have its
// minimums at or below its maximums.
BoxConstraints BoxConstraints::enforce(const BoxConstraints& o) const {
  return {std::clamp(minWidth, o.minWidth, o.maxWidth), std::clamp(maxWidth, o.minWidth, o.maxWidth),
          std::clamp(minHeight, o.minHeight, o.maxHeight), std::clamp(maxHeight, o.minHeight, o.maxHeight)};
}

// Limits stop at 0 when the insets are larger: 50 to 60 less 80 becomes 0 to 0. An infinite
// maximum stays infinite.
BoxConstraints BoxConstraints::deflate(const EdgeInsets& e) const {
  const double h = e.horizontal(), v = e.vertical();
  const double dMinW = std::max(0.0, minWidth - h), dMinH = std::max(0.0, minHeight - v);
  return {dMinW, std::max(dMinW, maxWidth - h), dMinH, std::max(dMinH, maxHeight - v)};
}

// Negative minimums rise to 0 first, then each maximum is lifted to its minimum: -5 to -10 becomes
// 0 to 0.
BoxConstraints BoxConstraints::normalize() const {
  const double mw = std::max(0.0, minWidth), mh = std::max(0.0, minHeight);
  return {mw, std::max(mw, maxWidth), mh, std::max(mh, maxHeight)};
}

BoxConstraints BoxConstraints::lerp(const BoxConstraints& a, const BoxConstraints& b, double t) {
  // Blending with infinity could give NaN, so a pair with a non-finite end switches over at t =
  // 0.5 instead.
  auto mix = [t](double x, double y) { return std::isfinite(x) && std::isfinite(y) ? x + (y - x) * t : (t < 0.5 ? x : y); };
  return {mix(a.minWidth, b.minWidth), mix(a.maxWidth, b.maxWidth), mix(a.minHeight, b.minHeight),
          mix(a.maxHeight, b.maxHeight)};
}

std::string BoxConstraints::toString() const {
  std::ostringstream out;
  // Writes a form such as BoxConstraints(0<=w<=Infinity, 10<=h<=10).
  auto fmt = [&](double v) {
    if (std::isinf(v)) out << "Infinity";
    else out << v;
  };
  out << "BoxConstraints(";
  fmt(minWidth);
  out << "<=w<=";
  fmt(maxWidth);
  out << ", ";
  fmt(minHeight);
  out << "<=h<=";
  fmt(maxHeight);
  out << ")";
  return out.str();
}

}  // namespace quillon
