#pragma once

#include "quillon/foundation/geometry.h"

namespace quillon {

// How compact controls are: each step of -1 takes 4 logical pixels off a control's size.
struct VisualDensity {
  double horizontal = 0;
  double vertical = 0;
  static constexpr VisualDensity standard() { return {0, 0}; }
  static constexpr VisualDensity comfortable() { return {-1, -1}; }
  static constexpr VisualDensity compact() { return {-2, -2}; }
  // Desktop platforms, this one included, get the compact density.
  static constexpr VisualDensity adaptivePlatformDensity() { return compact(); }
  constexpr Offset baseSizeAdjustment() const { return {horizontal * 4.0, vertical * 4.0}; }
  bool operator==(const VisualDensity&) const = default;
};

}  // namespace quillon
