#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/foundation/geometry.h"

struct _cairo_surface;

namespace quillon {

class Canvas;

// Where a canvas would draw a picture at one moment of its painting: the device scale, the whole
// pixel at or above and left of the offset and the fraction of a pixel beyond it, the visible
// part of the canvas from that pixel, and the frame it paints. A picture can be recorded for it
// after the painting has moved on.
struct RasterLayerTarget {
  double scaleX = 1;
  double scaleY = 1;
  double baseX = 0;
  double baseY = 0;
  double phaseX = 0;
  double phaseY = 0;
  Rect visible;
  // Where drawing cut off now is about to show, in the same pixels.
  std::optional<Rect> coming;
  double devicePixelRatio = 1;
  std::optional<Offset> frameOrigin;
};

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
  // The same for a target taken earlier; nothing is drawn anywhere but into the picture.
  static std::unique_ptr<RasterLayer> record(const RasterLayerTarget& target,
                                             const std::function<void(Canvas&)>& painter);
  // Where `target` draws at `offset` now; none where no picture could be kept (a rotation, a skew).
  static std::optional<RasterLayerTarget> targetOf(Canvas& target, Offset offset);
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
