#pragma once

// Pixel effects over a canvas: a blurred backdrop and a blurred layer.

#include <functional>
#include <optional>

#include "quillon/foundation/geometry.h"
#include "quillon/painting/color_filter.h"
#include "quillon/painting/gradient.h"

namespace quillon {

class Canvas;

// Blurs what is already painted under `bounds` (in the canvas's current coordinates), passes it
// through `filter` when given, and puts the result back in its place.
void filterBackdrop(Canvas& canvas, const Rect& bounds, double sigmaX, double sigmaY,
                    const std::optional<ColorFilter>& filter);
// Paints `painter` into a layer of its own and draws the layer blurred. With `edges` decal the
// blur spreads past `bounds` and fades to transparent; otherwise it reads beyond them as the mode
// says and stays within them.
void paintBlurred(Canvas& canvas, const Rect& bounds, double sigmaX, double sigmaY, TileMode edges,
                  const std::function<void()>& painter);

}  // namespace quillon
