#pragma once

#include <functional>
#include <memory>

#include "quillon/foundation/geometry.h"

struct _cairo_surface;

namespace quillon {

class Canvas;

// The pixels a subtree painted, kept on the device's pixel grid so that they can be composed
// again instead of painting the subtree anew. They are kept only where composing gives the same
// picture as painting: under moves and scales (no rotation or skew), at the same scale and the
// same fraction of a pixel, and for drawing that does not depend on what lies under it.
class RasterLayer {
 public:
  ~RasterLayer();
  RasterLayer(const RasterLayer&) = delete;
  RasterLayer& operator=(const RasterLayer&) = delete;

  // Records `painter` drawing what would show at `offset` on `target` (and a margin around the
  // visible part, for small moves); null, with nothing drawn on `target`, when the drawing
  // cannot be kept.
  static std::unique_ptr<RasterLayer> record(Canvas& target, Offset offset,
                                             const std::function<void(Canvas&)>& painter);
  // Draws the kept pixels at `offset`; false, with nothing drawn, when they do not hold what
  // would show there (another scale or pixel fraction, or a part that was outside when recorded).
  [[nodiscard]] bool composeOnto(Canvas& target, Offset offset) const;

  // The kept pixels' size, for tests.
  int pixelWidth() const;
  int pixelHeight() const;

 private:
  RasterLayer() = default;

  // In device pixels from the whole pixel at or above and left of `offset`: where the picture
  // was recorded (what it draws is known there), where it draws, and which of that is kept.
  _cairo_surface* pixels_ = nullptr;
  Rect recorded_;
  Rect inked_;
  Rect kept_;
  double scaleX_ = 1;
  double scaleY_ = 1;
  double phaseX_ = 0;
  double phaseY_ = 0;
};

}  // namespace quillon
