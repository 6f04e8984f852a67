/*
 * Paints a picture into a box: it works out in logical units which part of the image goes where,
 * then turns that into one draw call in image pixels. paint() drops an unusable slice, sizes and
 * aligns the target, filters the pixels if asked, and ends in a nine-patch, a single stretched
 * draw or a repeating pattern. Sizes divided by `scale` are logical and sizes multiplied by it are
 * pixels, and mixing the two is the easiest mistake to make here.
 */
#include "quillon/painting/decoration_image.h"

#include <cmath>

#include <cairo.h>

#include "quillon/painting/canvas.h"

namespace quillon {
namespace {

// Colour filter first, then inversion, as one pass over the pixels so both can apply together.
Image filteredCopy(const Image& source, const std::optional<ColorFilter>& filter, bool invert) {
  // The pixels may be shared with other holders of the image, so the filter works on a clone and
  // never writes to the source.
  Image out = source.clone();
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      Color c = out.pixelAt(x, y);
      if (filter) c = filter->apply(c);
      // pixelAt hands out colours with alpha divided out, so 255 - c is a true inversion; setPixel
      // multiplies alpha back in. Alpha itself is kept.
      if (invert) c = Color::fromARGB(c.alpha(), 255 - c.red(), 255 - c.green(), 255 - c.blue());
      out.setPixel(x, y, c);
    }
  return out;
}

cairo_filter_t cairoFilterFor(FilterQuality q) {
  switch (q) {
    case FilterQuality::none: return CAIRO_FILTER_NEAREST;
    case FilterQuality::low: return CAIRO_FILTER_BILINEAR;
    case FilterQuality::medium: return CAIRO_FILTER_GOOD;
    case FilterQuality::high: return CAIRO_FILTER_BEST;
  }
  return CAIRO_FILTER_GOOD;
}

// Tiles with one repeating pattern rather than one draw per tile, so a tiny image over a large box stays cheap.
void paintTiled(Canvas& canvas, const Image& image, const Rect& source, const Rect& dest, const Rect& band,
                const Paint& paint) {
  cairo_t* cr = canvas.nativeHandle();
  // The surface borrows the image's pixels without copying them, so `image` must outlive it. The
  // cast only satisfies cairo's signature: the surface is used as a source and not drawn to.
  cairo_surface_t* full = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels())), CAIRO_FORMAT_ARGB32, image.width(),
      image.height(), image.stride());
  // Repeating wraps at the edges of the surface, so the pattern needs one that is exactly the
  // source part; over the full image the cropped-off pixels would appear between tiles.
  cairo_surface_t* part =
      cairo_surface_create_for_rectangle(full, source.left, source.top, source.width(), source.height());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, cairoFilterFor(paint.filterQuality));
  cairo_matrix_t m;
  // A pattern matrix maps canvas to pattern, hence source over dest and the negative offset. With
  // dest from 10 to 60 and a source 100 wide, x = 10 gives 0 and x = 60 gives (60 - 10) * 2 = 100,
  // where the next tile starts.
  cairo_matrix_init_scale(&m, source.width() / dest.width(), source.height() / dest.height());
  cairo_matrix_translate(&m, -dest.left, -dest.top);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_save(cr);
  // cairo_save does not set the current path aside, so a leftover path would otherwise become part
  // of the clip.
  cairo_new_path(cr);
  cairo_rectangle(cr, band.left, band.top, band.width(), band.height());
  cairo_clip(cr);
  cairo_set_source(cr, pattern);
  cairo_paint_with_alpha(cr, paint.color.opacity());
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(part);
  cairo_surface_destroy(full);
}

}  // namespace

// Compares the struct field by field. A new field must be added here too, or decorations that
// differ only in it count as equal.
bool DecorationImage::operator==(const DecorationImage& o) const {
  return image.sharesPixelsWith(o.image) && colorFilter == o.colorFilter && fit == o.fit &&
         alignment == o.alignment && centerSlice == o.centerSlice && repeat == o.repeat &&
         matchTextDirection == o.matchTextDirection && textDirection == o.textDirection && scale == o.scale && opacity == o.opacity &&
         filterQuality == o.filterQuality && invertColors == o.invertColors && isAntiAlias == o.isAntiAlias;
}

void DecorationImage::paint(Canvas& canvas, const Rect& rect) const {
  // Written as !(scale > 0) so that NaN is refused along with zero and negatives, before anything
  // divides by it.
  if (image.isNull() || rect.isEmpty() || opacity <= 0 || !(scale > 0)) return;
  // The slice must lie inside the image, or the corners would overlap.
  std::optional<Rect> slice = centerSlice;
  // A dropped slice also changes the default fit below from fill to scaleDown, as for an image
  // that never had one.
  if (slice && (slice->left < 0 || slice->top < 0 || slice->right > image.width() ||
                slice->bottom > image.height() || slice->left > slice->right || slice->top > slice->bottom))
    slice.reset();

  const Size input = image.size() / scale;
  Size output = rect.size();
  // With a slice the fit sizes the stretchable centre: the fixed edges are taken off first.
  Size sliceBorder;
  if (slice) {
    // For an image 60 wide, a slice from 20 to 40 and scale 2, the border is (60 - 20) / 2 = 20. A
    // box 100 wide leaves 80 for the centre, and the 20 is added back to both sizes after the fit.
    sliceBorder = Size(image.width() - slice->width(), image.height() - slice->height()) / scale;
    output = Size(output.width - sliceBorder.width, output.height - sliceBorder.height);
  }
  const BoxFit boxFit = fit.value_or(slice ? BoxFit::fill : BoxFit::scaleDown);
  const Size fitInput = slice ? Size(slice->width() / scale, slice->height() / scale) : input;
  FittedSizes sizes = applyBoxFit(boxFit, fitInput, output);
  if (slice) {
    sizes.source = Size(sizes.source.width + sliceBorder.width, sizes.source.height + sliceBorder.height);
    sizes.destination =
        Size(sizes.destination.width + sliceBorder.width, sizes.destination.height + sliceBorder.height);
  }
  if (sizes.destination.isEmpty()) return;
  const Size sourceSize = sizes.source * scale;

  const bool flip = matchTextDirection && textDirection == TextDirection::rtl;
  Alignment align = alignment;
  // The mirror below turns about dest's own centre and so leaves dest in place; moving it to the
  // other side of the box is done here.
  if (flip) align.x = -align.x;
  const Rect dest =
      Rect::fromOffsetSize(rect.topLeft() + align.inscribeOffset(rect.size(), sizes.destination), sizes.destination);

  Paint paint;
  paint.color = colors::black.withOpacity(std::min(1.0, opacity));
  paint.filterQuality = filterQuality;
  paint.isAntiAlias = isAntiAlias;
  // The filtered copy is not kept, so a filter or inversion costs a full pass over the image on
  // each paint.
  const Image shown = colorFilter || invertColors ? filteredCopy(image, colorFilter, invertColors) : image;

  canvas.save();
  canvas.clipRect(rect);
  if (flip) {
    canvas.translate(dest.center().dx, 0);
    canvas.scale(-1, 1);
    canvas.translate(-dest.center().dx, 0);
  }
  if (slice) {
    // The nine-patch keeps corners at their pixel size: draw at pixel scale, then scale back.
    canvas.save();
    canvas.scale(1 / scale, 1 / scale);
    const Rect scaled = Rect::fromLTRB(dest.left * scale, dest.top * scale, dest.right * scale, dest.bottom * scale);
    canvas.drawImageNine(shown, *slice, scaled, paint);
    canvas.restore();
  } else {
    const Rect source = Rect::fromOffsetSize(align.inscribeOffset(image.size(), sourceSize), sourceSize);
    // An empty source would give the pattern a matrix with zero scale, which cairo cannot invert,
    // so it does not reach paintTiled.
    if (repeat == ImageRepeat::noRepeat || source.isEmpty()) {
      canvas.drawImageRect(shown, source, dest, paint);
    } else {
      const bool rx = repeat == ImageRepeat::repeat || repeat == ImageRepeat::repeatX;
      const bool ry = repeat == ImageRepeat::repeat || repeat == ImageRepeat::repeatY;
      // A repeated axis spans the box and the other keeps dest's extent: with repeatX, a box of 0
      // to 100 and dest at 40 to 60 both ways, the band is 100 wide and 20 high.
      const Rect band = Rect::fromLTRB(rx ? rect.left : dest.left, ry ? rect.top : dest.top,
                                       rx ? rect.right : dest.right, ry ? rect.bottom : dest.bottom);
      paintTiled(canvas, shown, source, dest, band, paint);
    }
  }
  canvas.restore();
}

}  // namespace quillon
