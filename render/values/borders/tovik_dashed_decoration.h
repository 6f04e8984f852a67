#pragma once

#include <optional>
#include <vector>

#include "quillon/foundation/geometry.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/vector_path.h"
#include "render/values/borders/tovik_box_decoration.h"

namespace quillon {
class Canvas;
}

namespace tovik::render {

// A box decoration whose border is stroked as dashes along a (rounded) rectangle.
struct TovikDashedDecoration {
  TovikBoxDecoration inner;  // everything but the border
  quillon::BorderSide side;  // colour and width; stroke alignment is carried, not painted
  double dashLength = 4;
  double gapLength = 3;
  std::optional<quillon::BorderRadius> borderRadius;

  // The closed outline the dashes follow for a box at `rect`, or nothing when no outline is drawn.
  std::optional<quillon::RRect> outline(const quillon::Rect& rect) const;
  // The dash pieces along the outline (the whole outline when dashes are off).
  quillon::Path dashedPath(const quillon::Rect& rect) const;
  // Inner decoration first, then the dashed outline.
  void paint(quillon::Canvas& canvas, quillon::Offset offset, quillon::Size size,
             quillon::TextDirection direction = quillon::TextDirection::ltr,
             const TovikImageResolver& images = {}) const;

  bool operator==(const TovikDashedDecoration&) const = default;
};

// Start and end distances of each dash along a contour of length `length`.
std::vector<std::pair<double, double>> tovikDashIntervals(double length, double dash, double gap);

}  // namespace tovik::render
