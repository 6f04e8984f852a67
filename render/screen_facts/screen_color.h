#pragma once

#include <string>

#include "quillon/foundation/color.h"

namespace tovik::render {

// A colour with straight-alpha channels from 0 to 1, so that blends of several fills keep
// their precision until the colour is written.
struct ScreenColor {
  double alpha = 0;
  double red = 0;
  double green = 0;
  double blue = 0;

  static ScreenColor of(quillon::Color color);
  bool isOpaque() const { return alpha >= 1; }
  // This colour painted source-over onto `below`.
  ScreenColor over(const ScreenColor& below) const;
  // "#RRGGBB" when opaque, else "#AARRGGBB", upper case.
  std::string hex() const;
  bool operator==(const ScreenColor&) const = default;
};

// The WCAG 2.0 contrast ratio of two colours' relative luminances, from 1 to 21.
double contrastRatio(const ScreenColor& a, const ScreenColor& b);

}  // namespace tovik::render
