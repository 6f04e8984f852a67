#pragma once

#include <optional>

#include "quillon/foundation/color.h"

namespace tovik::render {

// What an SVG document's relative values paint with.
struct TovikSvgTheme {
  // "currentColor"; none keeps the document's own.
  std::optional<quillon::Color> currentColor;
  double fontSize = 14;
  double xHeight = 7;
  bool operator==(const TovikSvgTheme&) const = default;
};

}  // namespace tovik::render
