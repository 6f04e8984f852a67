#pragma once

// Pixel effects over a canvas: a blurred backdrop and a blurred layer.

#include <functional>
#include <optional>

#include "quillon/foundation/geometry.h"
#include "quillon/painting/color_filter.h"

namespace quillon {

class Canvas;

// Blurs what is already painted under `bounds` (in the canvas's current coordinates), passes it
// through `filter` when given, and puts the result back in its place.
void filterBackdrop(Canvas& canvas, const Rect& bounds, double sigmaX, double sigmaY,
                    const std::optional<ColorFilter>& filter);
// Paints `painter` into a layer of its own and draws the layer blurred (transparent beyond its edges).
void paintBlurred(Canvas& canvas, double sigmaX, double sigmaY, const std::function<void()>& painter);

}  // namespace quillon
