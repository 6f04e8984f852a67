/*
 * Computes the size, disabled colour and round highlight that selection controls share.
 */
#include "quillon/selection/control_colors.h"

#include <algorithm>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"

namespace quillon {

Size materialControlSize(const VisualDensity& density) {
  const Offset adjust = density.baseSizeAdjustment();
  // Each axis is clamped at zero: an adjustment of -8 gives 32, and -50 gives 0 rather than a
  // negative size.
  return {std::max(0.0, 40.0 + adjust.dx), std::max(0.0, 40.0 + adjust.dy)};
}

Color disabledControlColor(Color onSurface) { return onSurface.withOpacity(0.38); }

void paintStateLayer(Canvas& canvas, Offset center, double radius, Color color) {
  if (color.alpha() == 0) return;
  canvas.drawCircle(center, radius, Paint::fill(color));
}

void paintInteractionLayer(Canvas& canvas, Offset center, double radius, bool hoveredOrPressed, bool focused,
                           Color hover, Color focus) {
  // Only one layer is painted, so a control both hovered and focused shows just the hover colour.
  if (hoveredOrPressed) paintStateLayer(canvas, center, radius, hover);
  else if (focused) paintStateLayer(canvas, center, radius, focus);
}

}  // namespace quillon
