/*
 * Blurs and recolours raw pixels of Cairo image surfaces. One entry point copies painted pixels
 * out of the current group target, filters the copy and puts it back over the same box; the other
 * lets a painter draw into a group, blurs that group's surface and composes it. Both first mark
 * the canvas as reading its backdrop, scale the sigmas by the device pixel ratio and use one
 * helper to turn logical bounds into surface pixels. Surfaces are flushed before their memory is
 * touched and marked dirty after it is written, so that Cairo sees the change.
 */
#include "quillon/painting/canvas_effects.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "quillon/painting/blur.h"
#include "quillon/painting/canvas.h"

namespace quillon {
namespace {

// Adding 127 rounds to nearest: channel 100 at alpha 128 gives 12927 / 255 = 50. No channel can
// exceed alpha, which Cairo's ARGB32 format requires.
uint32_t premultiplied(Color c) {
  const int a = c.alpha();
  auto mul = [a](int v) { return uint32_t((v * a + 127) / 255); };
  return (uint32_t(a) << 24) | (mul(c.red()) << 16) | (mul(c.green()) << 8) | mul(c.blue());
}

// Undoes the premultiplication: 50 at alpha 128 gives 12814 / 128 = 100. Alpha 0 holds no colour
// and would divide by zero, and the cap at 255 covers a channel larger than its alpha.
Color straight(uint32_t p) {
  const int a = int(p >> 24);
  if (a == 0) return colors::transparent;
  auto un = [a](uint32_t c) { return int(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return Color::fromARGB(a, un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff));
}

// Takes sigmas in pixels. The blur runs on premultiplied values, so transparent pixels lend no
// colour to their neighbours; the filter needs straight ones, hence the round trip for each pixel.
void blurAndFilter(cairo_surface_t* surface, double sigmaX, double sigmaY, const std::optional<ColorFilter>& filter) {
  cairo_surface_flush(surface);
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // Cairo gives the stride in bytes; at four bytes a pixel this is the step between rows, which
  // may exceed the width.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  blurPixels(pixels, w, h, stride, sigmaX, sigmaY);
  if (filter) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t& px = pixels[size_t(y) * stride + x];
        px = premultiplied(filter->apply(straight(px)));
      }
  }
  cairo_surface_mark_dirty(surface);
}

// A rectangle in a surface's pixels, clamped to the surface.
struct PixelArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// Where `bounds` (in the current coordinates) lies in `surface`'s pixels: its device box, shifted
// by the surface's own offset.
PixelArea pixelAreaOf(cairo_t* cr, cairo_surface_t* surface, const Rect& bounds) {
  double x1 = bounds.left, y1 = bounds.top, x2 = bounds.right, y2 = bounds.bottom;
  cairo_user_to_device(cr, &x1, &y1);
  cairo_user_to_device(cr, &x2, &y2);
  double ox = 0, oy = 0;
  // A group's surface may start at the clip's corner: with an offset of -40, device x 50 is pixel
  // 10.
  cairo_surface_get_device_offset(surface, &ox, &oy);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // Rounds outwards, so 10.3 to 20.2 becomes 10 to 21, and min and max allow for a mirrored axis.
  // A box wholly outside the surface clamps to an empty area.
  return {std::clamp(int(std::floor(std::min(x1, x2) + ox)), 0, w),
          std::clamp(int(std::floor(std::min(y1, y2) + oy)), 0, h),
          std::clamp(int(std::ceil(std::max(x1, x2) + ox)), 0, w),
          std::clamp(int(std::ceil(std::max(y1, y2) + oy)), 0, h)};
}

}  // namespace

void filterBackdrop(Canvas& canvas, const Rect& bounds, double sigmaX, double sigmaY,
                    const std::optional<ColorFilter>& filter) {
  canvas.noteReadsBackdrop();
  cairo_t* cr = canvas.nativeHandle();
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
  cairo_surface_flush(target);
  const PixelArea area = pixelAreaOf(cr, target, bounds);
  if (area.empty()) return;
  const int left = area.left, top = area.top, right = area.right, bottom = area.bottom;
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(target, &ox, &oy);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  // The blur reads what lies around the area too, so that its edges do not fade.
  const double ratio = canvas.devicePixelRatio();
  // Three sigmas hold nearly all of a Gaussian's weight: sigma 4 at ratio 2 reads 24 more pixels
  // on each side, as far as the surface reaches.
  const int marginX = int(std::ceil(3 * std::max(sigmaX, 0.0) * ratio));
  const int marginY = int(std::ceil(3 * std::max(sigmaY, 0.0) * ratio));
  const int readLeft = std::max(left - marginX, 0), readTop = std::max(top - marginY, 0);
  const int readRight = std::min(right + marginX, w), readBottom = std::min(bottom + marginY, h);
  // A copy: the blur reads neighbours that must not be blurred yet.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, readRight - readLeft, readBottom - readTop);
  const int targetStride = cairo_image_surface_get_stride(target) / 4;
  const int copyStride = cairo_image_surface_get_stride(copy) / 4;
  const auto* from = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target));
  auto* to = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(copy));
  for (int y = readTop; y < readBottom; ++y)
    std::copy(from + size_t(y) * targetStride + readLeft, from + size_t(y) * targetStride + readRight,
              to + size_t(y - readTop) * copyStride);
  cairo_surface_mark_dirty(copy);
  blurAndFilter(copy, sigmaX * ratio, sigmaY * ratio, filter);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Under the identity matrix Cairo still adds the device offset, so it is subtracted here. The
  // clip keeps the margin, which was only read, from being painted.
  cairo_rectangle(cr, left - ox, top - oy, right - left, bottom - top);
  cairo_clip(cr);
  // Replaces the old pixels; blending over them would let the sharp picture show through a
  // translucent result.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, copy, readLeft - ox, readTop - oy);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(copy);
}

void paintBlurred(Canvas& canvas, const Rect& bounds, double sigmaX, double sigmaY, TileMode edges,
                  const std::function<void()>& painter) {
  // The blur works on pixels, which a kept picture does not have yet.
  canvas.noteReadsBackdrop();
  cairo_t* cr = canvas.nativeHandle();
  cairo_push_group(cr);
  // The painter must leave the Cairo state balanced, since the group is popped right after it.
  painter();
  cairo_pattern_t* group = cairo_pop_group(cr);
  cairo_surface_t* surface = nullptr;
  // The surface is borrowed from the pattern, so only the pattern is destroyed at the end. Without
  // image pixels the layer is composed unblurred.
  const bool pixels = cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS &&
                      cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  const double ratio = canvas.devicePixelRatio();
  cairo_save(cr);
  if (pixels && edges == TileMode::decal) {
    blurAndFilter(surface, sigmaX * ratio, sigmaY * ratio, std::nullopt);
  } else if (pixels) {
    const PixelArea area = pixelAreaOf(cr, surface, bounds);
    if (!area.empty()) {
      cairo_surface_flush(surface);
      auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
      const int stride = cairo_image_surface_get_stride(surface) / 4;
      // Starts at the area's corner but keeps the full stride, so the blur treats the area as a
      // whole image and `edges` decides what lies beyond it.
      blurPixels(data + size_t(area.top) * stride + area.left, area.right - area.left, area.bottom - area.top,
                 stride, sigmaX * ratio, sigmaY * ratio, edges);
      cairo_surface_mark_dirty(surface);
    }
    // Cuts off what the painter drew outside the bounds, which was not blurred.
    cairo_rectangle(cr, bounds.left, bounds.top, bounds.width(), bounds.height());
    cairo_clip(cr);
  }
  cairo_set_source(cr, group);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(group);
}

}  // namespace quillon
