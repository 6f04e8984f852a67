/*
 * Parses SVG data into a librsvg handle, reports its size and renders it into a rectangle.
 * fromText edits the source and then goes through fromBytes, the one place where a handle is made.
 * Copies of a picture share that handle, and the last one to go releases it.
 */
#include "quillon/painting/svg_picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>

#include "quillon/painting/canvas.h"

namespace quillon {

struct SvgPicture::Handle {
  RsvgHandle* handle = nullptr;
  ~Handle() {
    if (handle) g_object_unref(handle);
  }
};

std::optional<SvgPicture> SvgPicture::fromBytes(std::span<const uint8_t> bytes) {
  GError* error = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(bytes.data(), gsize(bytes.size()), &error);
  if (!h) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  SvgPicture picture;
  picture.handle_ = std::make_shared<Handle>();
  picture.handle_->handle = h;
  return picture;
}

std::optional<SvgPicture> SvgPicture::fromText(const std::string& text, std::optional<Color> currentColor) {
  std::string source = text;
  if (currentColor) {
    char hex[16];
    // The color's alpha is not carried over.
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", currentColor->red(), currentColor->green(),
                  currentColor->blue());
    // Replaces every occurrence, wherever it stands in the text. The 12 is the length of
    // "currentColor"; the search resumes at the inserted hex, which cannot match again.
    for (size_t at = source.find("currentColor"); at != std::string::npos; at = source.find("currentColor", at))
      source.replace(at, 12, hex);
  }
  return fromBytes({reinterpret_cast<const uint8_t*>(source.data()), source.size()});
}

Size SvgPicture::intrinsicSize() const {
  gdouble w = 0, h = 0;
  // Fails when width and height cannot be turned into pixels on their own, such as percentages;
  // the viewBox size is then used, and an empty size without one.
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle_->handle, &w, &h)) return {w, h};
  gboolean hasWidth, hasHeight, hasViewBox;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle_->handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  if (hasViewBox) return {viewBox.width, viewBox.height};
  return {};
}

void SvgPicture::paint(Canvas& canvas, const Rect& viewport) const {
  cairo_t* cr = canvas.nativeHandle();
  cairo_save(cr);
  cairo_rectangle(cr, viewport.left, viewport.top, viewport.width(), viewport.height());
  cairo_clip(cr);
  RsvgRectangle box{viewport.left, viewport.top, viewport.width(), viewport.height()};
  GError* error = nullptr;
  // A failed render is not reported to the caller; only the error object is freed.
  if (!rsvg_handle_render_document(handle_->handle, cr, &box, &error) && error) g_error_free(error);
  cairo_restore(cr);
}

}  // namespace quillon
