#pragma once

#include <optional>

#include "render/screen_facts/screen_color.h"

namespace tovik::render {

// The effective paint of one node: what lies behind its text, and its box's uniform shape.
struct ScreenPaint {
  // Opaque whenever present.
  std::optional<ScreenColor> background;
  bool uncertain = true;
  std::optional<double> contrast;
  std::optional<double> borderWidth;
  std::optional<double> borderRadius;

  // A node of which nothing is known.
  static ScreenPaint nothingKnown() { return {}; }
};

}  // namespace tovik::render
