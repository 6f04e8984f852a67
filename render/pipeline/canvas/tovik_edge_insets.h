#pragma once

// Insets of a canvas component, declared left, right, top, bottom.

#include "quillon/foundation/geometry.h"
#include "quillon/rendering/box_constraints.h"

namespace tovik::render {

struct TovikEdgeInsets {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;

  static constexpr TovikEdgeInsets all(double v) { return {v, v, v, v}; }
  static const TovikEdgeInsets zero;

  quillon::Offset offset() const { return {left, top}; }
  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }
  // Each minimum shrinks by the extent down to 0; each maximum down to the new minimum.
  quillon::BoxConstraints deflate(const quillon::BoxConstraints& c) const;

  TovikEdgeInsets operator+(const TovikEdgeInsets& o) const {
    return {left + o.left, right + o.right, top + o.top, bottom + o.bottom};
  }
  bool operator==(const TovikEdgeInsets&) const = default;
};

}  // namespace tovik::render
