/*
 * Holds the width and height range that a parent hands to a box during layout. RenderBox stores
 * one per box, and layout code narrows, loosens or rescales copies of it before laying out
 * children, then uses the constrain functions to turn a wanted size into an allowed one. Each
 * operation returns a new value and leaves its source unchanged. Nothing forces a minimum to stay
 * below its maximum; isNormalized tests for that.
 */
#pragma once

#include <optional>
#include <string>

#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"

namespace quillon {

enum class Axis { horizontal, vertical };

// The sizes a box may take: width in [minWidth, maxWidth], height in [minHeight, maxHeight].
struct BoxConstraints {
  // These defaults make an empty initializer mean "no limits", which unbounded() relies on.
  double minWidth = 0;
  double maxWidth = kInfinity;
  double minHeight = 0;
  double maxHeight = kInfinity;

  static BoxConstraints tight(Size s) { return {s.width, s.width, s.height, s.height}; }
  static BoxConstraints loose(Size s) { return {0, s.width, 0, s.height}; }
  static BoxConstraints tightFor(std::optional<double> width, std::optional<double> height);
  // Tight in each finite dimension given, otherwise unconstrained.
  static BoxConstraints tightForFinite(double width = kInfinity, double height = kInfinity);
  static BoxConstraints expand(std::optional<double> width = {}, std::optional<double> height = {});
  static BoxConstraints unbounded() { return {}; }

  bool isTight() const { return hasTightWidth() && hasTightHeight(); }
  // True for any width range with no freedom left, including an inverted one and one where both
  // ends are infinite. Callers that need a usable number also check hasBoundedWidth.
  bool hasTightWidth() const { return minWidth >= maxWidth; }
  bool hasTightHeight() const { return minHeight >= maxHeight; }
  bool hasBoundedWidth() const { return maxWidth < kInfinity; }
  bool hasBoundedHeight() const { return maxHeight < kInfinity; }
  // Looks at the minimum, unlike hasBoundedWidth: a width of 0 to infinity is unbounded but not
  // infinite.
  bool hasInfiniteWidth() const { return minWidth >= kInfinity; }
  bool hasInfiniteHeight() const { return minHeight >= kInfinity; }
  // A NaN limit makes this false, since every comparison with NaN fails.
  bool isNormalized() const { return minWidth >= 0 && minWidth <= maxWidth && minHeight >= 0 && minHeight <= maxHeight; }

  double constrainWidth(double w = kInfinity) const;
  double constrainHeight(double h = kInfinity) const;
  Size constrain(Size s) const { return {constrainWidth(s.width), constrainHeight(s.height)}; }
  Size constrainSizeAndAttemptToPreserveAspectRatio(Size s) const;
  Size biggest() const { return {constrainWidth(), constrainHeight()}; }
  Size smallest() const { return {constrainWidth(0), constrainHeight(0)}; }
  bool isSatisfiedBy(Size s) const;

  // Drops the minimums alone: a width of 100 to 300 becomes 0 to 300.
  BoxConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
  BoxConstraints tighten(std::optional<double> width, std::optional<double> height) const;
  // These constraints kept within `other`.
  BoxConstraints enforce(const BoxConstraints& other) const;
  BoxConstraints deflate(const EdgeInsets& e) const;
  BoxConstraints widthConstraints() const { return {minWidth, maxWidth, 0, kInfinity}; }
  BoxConstraints heightConstraints() const { return {0, kInfinity, minHeight, maxHeight}; }
  BoxConstraints normalize() const;
  BoxConstraints operator*(double f) const { return {minWidth * f, maxWidth * f, minHeight * f, maxHeight * f}; }
  BoxConstraints operator/(double f) const { return {minWidth / f, maxWidth / f, minHeight / f, maxHeight / f}; }
  static BoxConstraints lerp(const BoxConstraints& a, const BoxConstraints& b, double t);

  double minOf(Axis a) const { return a == Axis::horizontal ? minWidth : minHeight; }
  double maxOf(Axis a) const { return a == Axis::horizontal ? maxWidth : maxHeight; }
  std::string toString() const;
  // Compares all four limits exactly; RenderBox::layout uses it to tell whether its constraints
  // changed.
  bool operator==(const BoxConstraints&) const = default;
};

}  // namespace quillon
