#pragma once

#include <algorithm>

#include "quillon/rendering/sliver.h"

namespace quillon {

// Where a scroll position stands within its content, as physics and scrollbars see it.
struct ScrollMetrics {
  double minScrollExtent = 0;
  double maxScrollExtent = 0;
  double pixels = 0;
  double viewportDimension = 0;
  AxisDirection axisDirection = AxisDirection::down;

  Axis axis() const { return axisDirectionToAxis(axisDirection); }
  bool outOfRange() const { return pixels < minScrollExtent || pixels > maxScrollExtent; }
  bool atEdge() const { return pixels == minScrollExtent || pixels == maxScrollExtent; }
  // Content before, inside and after the viewport.
  double extentBefore() const { return std::max(pixels - minScrollExtent, 0.0); }
  double extentInside() const {
    return viewportDimension - std::clamp(minScrollExtent - pixels, 0.0, viewportDimension) -
           std::clamp(pixels - maxScrollExtent, 0.0, viewportDimension);
  }
  double extentAfter() const { return std::max(maxScrollExtent - pixels, 0.0); }
  double extentTotal() const { return maxScrollExtent - minScrollExtent + viewportDimension; }
  bool operator==(const ScrollMetrics&) const = default;
};

}  // namespace quillon
