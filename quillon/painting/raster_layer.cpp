/*
 * Captures what a painter draws as device pixels and later puts those pixels down again instead of
 * running the painter. targetOf splits a position into a whole base pixel and a fraction. record
 * replays the painter into a cairo recording surface and rasterizes the visible ink of it.
 * composeOnto splits the new position the same way and draws only if the scale and fraction still
 * match and the stored rectangles cover what shows. These rectangles are measured from the base
 * pixel, so a move by whole pixels changes the base and leaves them valid.
 */
#include "quillon/painting/raster_layer.h"

#include <cairo.h>

#include <cmath>
#include <optional>

#include "quillon/painting/canvas.h"

namespace quillon {
namespace {

// Phases come out of floating-point sums, so two equal positions can differ in the last digits;
// the scales, in contrast, are compared exactly.
constexpr double kRasterLayerPhaseTolerance = 1e-6;

// Where a layer sits on the device: the scale, the whole pixel at or above and left of the
// offset, and the fraction of a pixel beyond it.
struct RasterLayerPlacement {
  double scaleX = 1;
  double scaleY = 1;
  double baseX = 0;
  double baseY = 0;
  double phaseX = 0;
  double phaseY = 0;
};

std::optional<RasterLayerPlacement> rasterLayerPlacement(cairo_t* cr, Offset offset) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Written as !(x > 0) so that a NaN scale is refused along with zero and mirrored ones.
  if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return std::nullopt;
  const double x = m.xx * offset.dx + m.x0, y = m.yy * offset.dy + m.y0;
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  RasterLayerPlacement place;
  place.scaleX = m.xx;
  place.scaleY = m.yy;
  // floor, not truncation, keeps the phase in 0 to 1 on both sides of the origin: 20.6 gives base
  // 20 and phase 0.6, and -0.25 gives base -1 and phase 0.75.
  place.baseX = std::floor(x);
  place.baseY = std::floor(y);
  place.phaseX = x - place.baseX;
  place.phaseY = y - place.baseY;
  return place;
}

// Grows to whole pixels so that a partly touched pixel is covered; every empty rectangle becomes
// the default one.
Rect rasterLayerRoundOut(const Rect& r) {
  if (r.isEmpty()) return {};
  return {std::floor(r.left), std::floor(r.top), std::ceil(r.right), std::ceil(r.bottom)};
}

// An empty inner rectangle needs nothing, so it is held even by an empty outer one.
bool rasterLayerHolds(const Rect& outer, const Rect& inner) {
  return inner.isEmpty() || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                             inner.bottom <= outer.bottom);
}

// The visible part of the canvas in device pixels from the placement's base pixel.
Rect rasterLayerClip(cairo_t* cr, const RasterLayerPlacement& place) {
  // Clip extents are reported in user space, so the matrix is set to identity for the query to get
  // device pixels; the restore brings the caller's matrix back.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  return rasterLayerRoundOut(Rect{x1, y1, x2, y2}.shift({-place.baseX, -place.baseY}));
}

}  // namespace

RasterLayer::~RasterLayer() {
  // Null when the recording had no ink in the visible part. Copying is deleted, so the surface is
  // released once.
  if (pixels_) cairo_surface_destroy(pixels_);
}

std::optional<RasterLayerTarget> RasterLayer::targetOf(Canvas& target, Offset offset) {
  const auto place = rasterLayerPlacement(target.nativeHandle(), offset);
  if (!place) return std::nullopt;
  RasterLayerTarget taken;
  taken.scaleX = place->scaleX;
  taken.scaleY = place->scaleY;
  taken.baseX = place->baseX;
  taken.baseY = place->baseY;
  taken.phaseX = place->phaseX;
  taken.phaseY = place->phaseY;
  taken.visible = rasterLayerClip(target.nativeHandle(), *place);
  if (const std::optional<Rect> coming = target.deviceComingArea()) taken.coming = coming->shift({-place->baseX, -place->baseY});
  taken.devicePixelRatio = target.devicePixelRatio();
  if (target.paintsFrame()) taken.frameOrigin = target.frameOrigin();
  return taken;
}

std::unique_ptr<RasterLayer> RasterLayer::record(Canvas& target, Offset offset,
                                                 const std::function<void(Canvas&)>& painter) {
  const std::optional<RasterLayerTarget> taken = targetOf(target, offset);
  return taken ? record(*taken, painter) : nullptr;
}

std::unique_ptr<RasterLayer> RasterLayer::record(const RasterLayerTarget& target,
                                                 const std::function<void(Canvas&)>& painter) {
  const Rect& visible = target.visible;
  // A margin of the visible size on every side, so that a small move or scroll still finds
  // what it shows.
  const Rect recorded = visible.isEmpty() ? Rect{}
                                          : Rect{visible.left - visible.width(), visible.top - visible.height(),
                                                 visible.right + visible.width(), visible.bottom + visible.height()};
  // A visible span of 0 to 100 is recorded from -100 to 200, three times its size. The extents
  // also bound what the recording can report as ink.
  const cairo_rectangle_t extents{recorded.left, recorded.top, recorded.width(), recorded.height()};
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  bool readsBackdrop = false;
  {
    Canvas canvas(recording, target.devicePixelRatio);
    canvas.setShownArea(visible);
    canvas.setDeviceComingArea(target.coming);
    if (target.frameOrigin) canvas.setPaintsFrame(*target.frameOrigin + Offset{target.baseX, target.baseY});
    cairo_matrix_t m;
    // Only the fraction of a pixel is left as translation, so device coordinate 0 in the recording
    // is the base pixel. The painter draws from its own origin, because the offset is already part
    // of the placement.
    cairo_matrix_init(&m, target.scaleX, 0, 0, target.scaleY, target.phaseX, target.phaseY);
    cairo_set_matrix(canvas.nativeHandle(), &m);
    painter(canvas);
    // Copied out here because the canvas ends with this scope, before the recording is read.
    readsBackdrop = canvas.readsBackdrop();
  }
  // Drawing that reads what lies under it would have seen an empty recording instead of the real
  // backdrop, so its pixels cannot be reused.
  if (readsBackdrop || cairo_surface_status(recording) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(recording);
    return nullptr;
  }
  double ix = 0, iy = 0, iw = 0, ih = 0;
  cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);

  std::unique_ptr<RasterLayer> layer(new RasterLayer());
  layer->recorded_ = recorded;
  // Ink extents may be fractional and are rounded out before being cut to the recorded area, whose
  // edges are already whole pixels.
  layer->inked_ = rasterLayerRoundOut(Rect::fromLTWH(ix, iy, iw, ih)).intersect(recorded);
  layer->kept_ = rasterLayerRoundOut(layer->inked_.intersect(visible));
  layer->scaleX_ = target.scaleX;
  layer->scaleY_ = target.scaleY;
  layer->phaseX_ = target.phaseX;
  layer->phaseY_ = target.phaseY;
  // A layer without visible ink is still a valid result: it holds no surface, and composeOnto can
  // succeed with it by drawing nothing.
  if (!layer->kept_.isEmpty()) {
    const Rect& kept = layer->kept_;
    layer->pixels_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kept.width()), int(kept.height()));
    cairo_t* cr = cairo_create(layer->pixels_);
    // Moves the recording so that the top left of the kept area lands on image pixel 0,0.
    cairo_set_source_surface(cr, recording, -kept.left, -kept.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(layer->pixels_);
  }
  cairo_surface_destroy(recording);
  return layer;
}

// True means that the target now shows the right picture, which includes the cases where there was
// nothing to draw.
bool RasterLayer::composeOnto(Canvas& target, Offset offset) const {
  cairo_t* cr = target.nativeHandle();
  const auto place = rasterLayerPlacement(cr, offset);
  if (!place || place->scaleX != scaleX_ || place->scaleY != scaleY_ ||
      std::abs(place->phaseX - phaseX_) > kRasterLayerPhaseTolerance ||
      std::abs(place->phaseY - phaseY_) > kRasterLayerPhaseTolerance)
    return false;
  const Rect visible = rasterLayerClip(cr, *place);
  if (visible.isEmpty()) return true;
  // Outside the recorded area it is unknown whether the painter draws anything, so the caller has
  // to paint.
  if (!rasterLayerHolds(recorded_, visible)) return false;
  const Rect needed = inked_.intersect(visible);
  if (needed.isEmpty()) return true;
  // Ink is known here but its pixels may not be stored. With 0 to 100 visible when recorded, a 10
  // pixel scroll shows 10 to 110: ink ending at 100 still composes, ink reaching 150 needs pixels
  // up to 110 and fails.
  if (!rasterLayerHolds(kept_, needed)) return false;
  cairo_save(cr);
  // Under the identity matrix and a whole-pixel position, image pixels fall one to one on device
  // pixels, with no resampling.
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, pixels_, place->baseX + kept_.left, place->baseY + kept_.top);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

int RasterLayer::pixelWidth() const { return pixels_ ? cairo_image_surface_get_width(pixels_) : 0; }
int RasterLayer::pixelHeight() const { return pixels_ ? cairo_image_surface_get_height(pixels_) : 0; }

}  // namespace quillon
