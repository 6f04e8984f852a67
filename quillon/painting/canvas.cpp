/*
 * Draws shapes, images, gradients, clips and layers through one Cairo context. Shape calls build a
 * path on the context and end in fillOrStroke, which chooses between a plain Cairo draw, a blur in
 * a scratch image and a software blend; blurred rounded rectangles first try a shared cache. Each
 * save adds an entry that tells restore whether a layer must be composed, so saves_, Cairo's state
 * stack and its group stack have to move together. A requested transform that cannot be inverted
 * empties the clip instead of reaching Cairo, until the matching restore.
 */
#include "quillon/painting/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "quillon/painting/blend.h"
#include "quillon/painting/blur.h"
#include "quillon/painting/blurred_shape_cache.h"
#include "quillon/painting/paragraph.h"

namespace quillon {
namespace {

// Cairo's context fails for good on a transform it cannot invert: it then draws nothing more of the
// frame, and keeps a pattern each time its source is asked for. Such a transform (a box laid out
// at an infinite offset, a scale to zero) draws nothing instead, until the matching restore.
bool invertible(const cairo_matrix_t& m) {
  const double determinant = m.xx * m.yy - m.xy * m.yx;
  // The determinant is tested as well as its terms because finite entries can still overflow, as
  // 1e200 times 1e200 does. A NaN fails isfinite too, so it is refused here.
  return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
         std::isfinite(m.x0) && std::isfinite(m.y0) && std::isfinite(determinant) && determinant != 0;
}

// Clips only ever shrink by intersection, so after this empty one nothing shows until
// cairo_restore brings back the saved clip. The old path is dropped first, or it would become part
// of the clip.
void clipEverythingAway(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 0, 0);
  cairo_clip(cr);
}

// Whether the current transform followed by `m` can still be drawn in.
bool composesInvertibly(cairo_t* cr, const cairo_matrix_t& m) {
  cairo_matrix_t current;
  cairo_get_matrix(cr, &current);
  cairo_matrix_t composed;
  // Cairo's multiply applies its first matrix first, which is the order cairo_transform will use.
  // The product needs its own test: two scales of 1e-100 each pass, but together their determinant
  // underflows to zero.
  cairo_matrix_multiply(&composed, &m, &current);
  return invertible(m) && invertible(composed);
}

void applyTransform(cairo_t* cr, const cairo_matrix_t& m) {
  if (composesInvertibly(cr, m)) {
    cairo_transform(cr, &m);
  } else {
    clipEverythingAway(cr);
  }
}

// Modes Cairo lacks or applies outside the drawn shape; these are composed in software.
bool needsSoftwareBlend(BlendMode m) {
  return m == BlendMode::modulate || m == BlendMode::srcIn || m == BlendMode::srcOut || m == BlendMode::dstIn ||
         m == BlendMode::dstATop;
}

cairo_operator_t cairoOperator(BlendMode m) {
  switch (m) {
    case BlendMode::clear: return CAIRO_OPERATOR_CLEAR;
    case BlendMode::src: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::dst: return CAIRO_OPERATOR_DEST;
    case BlendMode::srcOver: return CAIRO_OPERATOR_OVER;
    case BlendMode::dstOver: return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::srcIn: return CAIRO_OPERATOR_IN;
    case BlendMode::dstIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::srcOut: return CAIRO_OPERATOR_OUT;
    case BlendMode::dstOut: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::srcATop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::dstATop: return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::xor_: return CAIRO_OPERATOR_XOR;
    case BlendMode::plus: return CAIRO_OPERATOR_ADD;
    case BlendMode::modulate: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::colorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::colorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::hardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::softLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::difference: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::hue: return CAIRO_OPERATOR_HSL_HUE;
    case BlendMode::saturation: return CAIRO_OPERATOR_HSL_SATURATION;
    case BlendMode::color: return CAIRO_OPERATOR_HSL_COLOR;
    case BlendMode::luminosity: return CAIRO_OPERATOR_HSL_LUMINOSITY;
  }
  // Reached only by a value outside the enum; source over is also Cairo's default operator.
  return CAIRO_OPERATOR_OVER;
}

cairo_extend_t cairoExtend(TileMode m) {
  switch (m) {
    case TileMode::clamp: return CAIRO_EXTEND_PAD;
    case TileMode::repeated: return CAIRO_EXTEND_REPEAT;
    case TileMode::mirror: return CAIRO_EXTEND_REFLECT;
    case TileMode::decal: return CAIRO_EXTEND_NONE;
  }
  return CAIRO_EXTEND_PAD;
}

cairo_filter_t cairoFilter(FilterQuality q) {
  switch (q) {
    case FilterQuality::none: return CAIRO_FILTER_NEAREST;
    case FilterQuality::low: return CAIRO_FILTER_BILINEAR;
    case FilterQuality::medium: return CAIRO_FILTER_GOOD;
    case FilterQuality::high: return CAIRO_FILTER_BEST;
  }
  return CAIRO_FILTER_GOOD;
}

Color filtered(Color c, const Paint& paint) { return paint.colorFilter ? paint.colorFilter->apply(c) : c; }

void setColor(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, c.alpha() / 255.0);
}

// The paint's opacity is folded into the stop: a colour alpha of 128 under an opacity of 0.5 gives
// about 0.25.
void addStop(cairo_pattern_t* p, double offset, Color c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0,
                                    c.alpha() / 255.0 * alpha);
}

cairo_pattern_t* sweepPattern(cairo_t* cr, const Gradient& g, const Paint& paint) {
  // Cairo has no conic gradient: a fan of mesh patches covering the clip stands in for it.
  double x1, y1, x2, y2;
  // The extents are in user coordinates, like the gradient's centre, so the distances below can be
  // compared directly.
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  double reach = 1;
  for (Offset corner : {Offset{x1, y1}, Offset{x2, y1}, Offset{x1, y2}, Offset{x2, y2}})
    reach = std::max(reach, (corner - g.center).distance());
  // The rim of each patch is a straight chord that dips inside the circle between its ends; the
  // extra half keeps the farthest corner covered.
  reach *= 1.5;
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  const int pieces = 180;
  const double alpha = paint.color.opacity();
  auto colorAt = [&](double angle) {
    // With a start of 0 and an end of pi, the angle 5/4 pi gives t = 1.25. Repeating turns that
    // into 0.25, mirroring into 0.75, decal into transparent, and clamping into 1.
    double t = (angle - g.startAngle) / (g.endAngle - g.startAngle);
    if (g.tileMode == TileMode::repeated) t -= std::floor(t);
    if (g.tileMode == TileMode::mirror) {
      t = std::fmod(std::abs(t), 2.0);
      if (t > 1) t = 2 - t;
    }
    if (g.tileMode == TileMode::decal && (t < 0 || t > 1)) return colors::transparent;
    return filtered(g.colorAt(std::clamp(t, 0.0, 1.0)), paint);
  };
  auto corner = [&](int index, Color c) {
    cairo_mesh_pattern_set_corner_color_rgba(mesh, index, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0,
                                             c.alpha() / 255.0 * alpha);
  };
  for (int i = 0; i < pieces; ++i) {
    const double a0 = 2 * M_PI * i / pieces, a1 = 2 * M_PI * (i + 1) / pieces;
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, g.center.dx, g.center.dy);
    cairo_mesh_pattern_line_to(mesh, g.center.dx + reach * std::cos(a0), g.center.dy + reach * std::sin(a0));
    cairo_mesh_pattern_line_to(mesh, g.center.dx + reach * std::cos(a1), g.center.dy + reach * std::sin(a1));
    const Color c0 = colorAt(a0), c1 = colorAt(a1);
    // Only two lines are given, so Cairo closes the patch back to the centre. Corners 0 and 3 are
    // therefore both the centre and take the start colour, while 1 and 2 are the rim at a0 and a1.
    corner(0, c0);
    corner(1, c0);
    corner(2, c1);
    corner(3, c0);
    cairo_mesh_pattern_end_patch(mesh);
  }
  return mesh;
}

void setSource(cairo_t* cr, const Paint& paint) {
  // A plain colour ends here. With a shader the colour filter is applied to the gradient's colours
  // rather than to the paint's colour, and only the paint's opacity is used.
  if (!paint.shader) {
    setColor(cr, filtered(paint.color, paint));
    return;
  }
  const Gradient& g = *paint.shader;
  cairo_pattern_t* pattern = nullptr;
  const double alpha = paint.color.opacity();
  if (g.kind == GradientKind::sweep) {
    pattern = sweepPattern(cr, g, paint);
  } else {
    if (g.kind == GradientKind::linear) {
      pattern = cairo_pattern_create_linear(g.from.dx, g.from.dy, g.to.dx, g.to.dy);
    } else {
      // Cairo blends between two circles. Without a focal point the inner one is a circle of
      // radius zero at the centre, which gives an ordinary radial gradient.
      const Offset focal = g.focal.value_or(g.center);
      pattern = cairo_pattern_create_radial(focal.dx, focal.dy, g.focal ? g.focalRadius : 0, g.center.dx,
                                            g.center.dy, g.radius);
    }
    // The loop reads one stop for each colour, so resolvedStops must return at least as many
    // entries as there are colours.
    const auto stops = g.resolvedStops();
    for (size_t i = 0; i < g.colors.size(); ++i) addStop(pattern, stops[i], filtered(g.colors[i], paint), alpha);
    cairo_pattern_set_extend(pattern, cairoExtend(g.tileMode));
  }
  if (g.transform) {
    const Matrix4& m = *g.transform;
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3));
    // A Cairo pattern matrix leads from user space to the pattern, the reverse of the gradient's
    // transform, hence the inversion. If that fails, the pattern keeps its identity matrix and the
    // gradient is drawn untransformed.
    if (cairo_matrix_invert(&cm) == CAIRO_STATUS_SUCCESS) cairo_pattern_set_matrix(pattern, &cm);
  }
  cairo_set_source(cr, pattern);
  // cairo_set_source holds its own reference, so this drops only the one from creation.
  cairo_pattern_destroy(pattern);
}

void setStroke(cairo_t* cr, const Paint& paint) {
  double width = paint.strokeWidth;
  if (width <= 0) {
    // A hairline is one device pixel wide whatever the transform.
    double dx = 1, dy = 0;
    // At a scale of 2 the device vector (1, 0) comes back as (0.5, 0), so the line is 0.5 units
    // wide. Taking the length of both parts keeps this right under a rotation.
    cairo_device_to_user_distance(cr, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, paint.strokeCap == StrokeCap::round    ? CAIRO_LINE_CAP_ROUND
                         : paint.strokeCap == StrokeCap::square ? CAIRO_LINE_CAP_SQUARE
                                                                : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, paint.strokeJoin == StrokeJoin::round   ? CAIRO_LINE_JOIN_ROUND
                          : paint.strokeJoin == StrokeJoin::bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                  : CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, paint.strokeMiterLimit);
}

// Both cairo_stroke and cairo_fill consume the path, so a caller that wants to draw it again has
// to build it again. The antialias setting stays on the context.
void drawCurrentPath(cairo_t* cr, const Paint& paint) {
  cairo_set_antialias(cr, paint.isAntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  if (paint.style == PaintingStyle::stroke) {
    setStroke(cr, paint);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// Adds to whatever path is already there and leaves the fill rule changed. Callers on the canvas's
// own context therefore start with cairo_new_path and set the winding rule again when they are
// done.
void appendPath(cairo_t* cr, const Path& path) {
  for (const Path::Segment& s : path.segments()) {
    switch (s.verb) {
      case Path::Verb::move: cairo_move_to(cr, s.p1.dx, s.p1.dy); break;
      case Path::Verb::line: cairo_line_to(cr, s.p1.dx, s.p1.dy); break;
      case Path::Verb::cubic: cairo_curve_to(cr, s.p1.dx, s.p1.dy, s.p2.dx, s.p2.dy, s.p3.dx, s.p3.dy); break;
      case Path::Verb::close: cairo_close_path(cr); break;
    }
  }
  cairo_set_fill_rule(cr, path.fillType == PathFillType::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                 : CAIRO_FILL_RULE_WINDING);
}

// Cairo's ARGB32 pixels hold colours already multiplied by alpha. Adding 127 before the division
// rounds to nearest: a channel of 200 at alpha 128 is stored as 100.
uint32_t packColor(Color c) {
  const int a = c.alpha();
  auto mul = [a](int v) { return uint32_t((v * a + 127) / 255); };
  return (uint32_t(a) << 24) | (mul(c.red()) << 16) | (mul(c.green()) << 8) | mul(c.blue());
}

// The reverse of packColor, exact only up to rounding: the stored 100 at alpha 128 comes back as
// 199, not 200. Alpha zero is handled first because it would be the divisor, and the limit of 255
// catches a channel larger than its alpha.
Color unpack(uint32_t p) {
  const int a = int(p >> 24);
  if (a == 0) return colors::transparent;
  auto un = [a](uint32_t c) { return int(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return Color::fromARGB(a, un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff));
}

// Mixes the four premultiplied channels separately. For `t` from 0 to 1 each result stays between
// its two inputs, so no channel can spill into the next one's bits.
uint32_t lerpPixel(uint32_t from, uint32_t to, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = (from >> shift) & 0xff, b = (to >> shift) & 0xff;
    out |= uint32_t(std::lround(a + (b - a) * t)) << shift;
  }
  return out;
}

// Composes `group` (the drawn source) onto the current target with a software blend; `coverage`
// tells how much of each pixel the shape covers (null: fully covered wherever the group is).
void composeSoftware(cairo_t* cr, cairo_pattern_t* group, cairo_pattern_t* coverage, BlendMode mode) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  cairo_surface_t* source = nullptr;
  // The loop below needs direct access to pixels on both sides. For any other kind of surface
  // Cairo paints the group itself with the context's current operator.
  if (cairo_pattern_get_surface(group, &source) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_set_source(cr, group);
    cairo_paint(cr);
    return;
  }
  cairo_surface_t* cover = nullptr;
  if (coverage) cairo_pattern_get_surface(coverage, &cover);
  // Cairo may still have drawing pending on a surface, so both are flushed before their memory is
  // read directly.
  cairo_surface_flush(target);
  cairo_surface_flush(source);
  double tox, toy, sox, soy;
  cairo_surface_get_device_offset(target, &tox, &toy);
  cairo_surface_get_device_offset(source, &sox, &soy);
  const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
  // Cairo gives strides in bytes; dividing by 4 makes them steps of 32-bit pixels.
  const int tstride = cairo_image_surface_get_stride(target) / 4;
  const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
  const int sstride = cairo_image_surface_get_stride(source) / 4;
  auto* tp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
  auto* sp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(source));
  uint32_t* cp = cover ? reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(cover)) : nullptr;
  // Layer groups cover the clip; clipped-away pixels of a layer stay untouched.
  cairo_surface_t* clipMask = nullptr;
  uint8_t* clipData = nullptr;
  int clipStride = 0;
  if (!coverage) {
    // The mask has the source's size and device offset, so one x and y index both.
    clipMask = cairo_image_surface_create(CAIRO_FORMAT_A8, sw, sh);
    cairo_surface_set_device_offset(clipMask, sox, soy);
    cairo_t* m = cairo_create(clipMask);
    cairo_rectangle_list_t* rects = cairo_copy_clip_rectangle_list(cr);
    if (rects->status == CAIRO_STATUS_SUCCESS) {
      cairo_matrix_t ctm;
      cairo_get_matrix(cr, &ctm);
      // Cairo lists the clip rectangles in user coordinates, so the mask needs the same transform
      // for them to land on the right pixels.
      cairo_set_matrix(m, &ctm);
      for (int i = 0; i < rects->num_rectangles; ++i)
        cairo_rectangle(m, rects->rectangles[i].x, rects->rectangles[i].y, rects->rectangles[i].width,
                        rects->rectangles[i].height);
      cairo_fill(m);
    } else {
      cairo_paint(m);
    }
    cairo_rectangle_list_destroy(rects);
    cairo_destroy(m);
    cairo_surface_flush(clipMask);
    clipData = cairo_image_surface_get_data(clipMask);
    clipStride = cairo_image_surface_get_stride(clipMask);
  }
  for (int y = 0; y < sh; ++y) {
    // A device offset is added to a device coordinate to find a surface's pixel, so it is taken
    // off for the source and added for the target. Row 3 of a group with offset -10 is device row
    // 13, which is row 13 of a target with offset 0.
    const int ty = int(std::lround(y - soy + toy));
    if (ty < 0 || ty >= th) continue;
    for (int x = 0; x < sw; ++x) {
      const int tx = int(std::lround(x - sox + tox));
      if (tx < 0 || tx >= tw) continue;
      double cov = 1;
      // The coverage group is pushed under the same clip as the source, so the two have the same
      // layout and the source's stride serves for both.
      if (cp) cov = (cp[size_t(y) * sstride + x] >> 24) / 255.0;
      if (clipData) cov = clipData[size_t(y) * clipStride + x] / 255.0;
      // Modes such as srcIn can clear the target where the source is empty, so pixels outside the
      // shape or clip have to be skipped rather than blended.
      if (cov <= 0) continue;
      uint32_t& dst = tp[size_t(ty) * tstride + tx];
      uint32_t src = sp[size_t(y) * sstride + x];
      if (cp && cov < 1) {
        // Undo the coverage folded into the source.
        const Color s = unpack(src);
        // An alpha of 200 drawn at half coverage arrives as 100, and 100 / 0.5 restores 200.
        // Rounding could push the quotient past 255, hence the limit.
        src = packColor(s.withAlpha(std::min(255, int(std::lround(s.alpha() / cov)))));
      }
      const uint32_t blended = packColor(blendColors(unpack(src), unpack(dst), mode));
      // Coverage enters once, here, as a mix of the old pixel and the fully blended one, so an
      // antialiased edge keeps its share of the old target.
      dst = cov >= 1 ? blended : lerpPixel(dst, blended, cov);
    }
  }
  if (clipMask) cairo_surface_destroy(clipMask);
  // The pixels changed behind Cairo's back; this makes it drop anything it has cached about them.
  cairo_surface_mark_dirty(target);
}

// The surface borrows the image's pixels without copying them, so the image must outlive it, and
// image.stride() has to be in bytes. Cairo asks for a writable pointer even when the surface
// serves only as a source.
cairo_surface_t* surfaceFor(const Image& image) {
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels())), CAIRO_FORMAT_ARGB32, image.width(),
      image.height(), image.stride());
}

Image filteredImage(const Image& image, const ColorFilter& filter) {
  Image copy = image.clone();
  for (int y = 0; y < copy.height(); ++y)
    for (int x = 0; x < copy.width(); ++x) copy.setPixel(x, y, filter.apply(copy.pixelAt(x, y)));
  return copy;
}

// Works directly on pixel memory, so the caller must first make sure that this is an image
// surface. The filter sees plain colours: each pixel is divided by its alpha before it and
// multiplied again after it.
void filterSurface(cairo_surface_t* surface, const ColorFilter& filter) {
  cairo_surface_flush(surface);
  auto* p = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& px = p[size_t(y) * stride + x];
      px = packColor(filter.apply(unpack(px)));
    }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

Canvas::Canvas(Image& target, double devicePixelRatio) : target_(target), devicePixelRatio_(devicePixelRatio) {
  cairo_surface_t* surface = surfaceFor(target_);
  cr_ = cairo_create(surface);
  // The context keeps its own reference to the surface. The pixels still belong to `target`, which
  // must outlive the canvas.
  cairo_surface_destroy(surface);
  // Callers draw in logical units from here on: at a ratio of 2, an x of 10 falls on pixel 20.
  cairo_scale(cr_, devicePixelRatio, devicePixelRatio);
}

Canvas::Canvas(_cairo_surface* surface, double devicePixelRatio) : devicePixelRatio_(devicePixelRatio) {
  cr_ = cairo_create(surface);
}

Canvas::~Canvas() {
  while (!saves_.empty()) restore();
  // Layers still open were restored first, because their drawing sits in groups until it is
  // composed. The flush then completes the surface's pixels for whoever reads them next.
  cairo_surface_flush(cairo_get_target(cr_));
  cairo_destroy(cr_);
}

int Canvas::save() {
  cairo_save(cr_);
  saves_.push_back({false, {}});
  // This is the value getSaveCount had before the call, so passing it to restoreToCount undoes
  // this save: the first save returns 1 and leaves a count of 2.
  return int(saves_.size());
}

void Canvas::saveLayer(const std::optional<Rect>& bounds, const Paint& paint) {
  cairo_save(cr_);
  if (bounds) {
    cairo_rectangle(cr_, bounds->left, bounds->top, bounds->width(), bounds->height());
    cairo_clip(cr_);
  }
  // The group is pushed after the clip so that its surface need only cover the bounds, and after
  // cairo_save so that the clip ends with the layer. restore undoes these steps in reverse.
  cairo_push_group(cr_);
  saves_.push_back({true, paint});
}

void Canvas::restoreLayer(const Paint& paint) {
  noteBlendMode(paint.blendMode);
  if (paint.colorFilter) readsBackdrop_ = true;
  // Popping the group also returns the context to its state at the push, so transforms and clips
  // left from inside the layer do not affect how it is composed.
  cairo_pattern_t* group = cairo_pop_group(cr_);
  // The filter changes the layer's finished pixels, before its opacity and blend mode are applied.
  if (paint.colorFilter) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
      filterSurface(surface, *paint.colorFilter);
  }
  const double alpha = paint.color.opacity();
  if (needsSoftwareBlend(paint.blendMode)) {
    if (alpha < 1) {
      // composeSoftware takes no opacity, so the layer is first painted faded into a second group,
      // and that one is blended.
      cairo_push_group(cr_);
      cairo_set_source(cr_, group);
      cairo_paint_with_alpha(cr_, alpha);
      cairo_pattern_t* faded = cairo_pop_group(cr_);
      composeSoftware(cr_, faded, nullptr, paint.blendMode);
      cairo_pattern_destroy(faded);
    } else {
      composeSoftware(cr_, group, nullptr, paint.blendMode);
    }
  } else {
    // The operator is not set back here because restore calls cairo_restore straight after, which
    // does so.
    cairo_set_operator(cr_, cairoOperator(paint.blendMode));
    cairo_set_source(cr_, group);
    cairo_paint_with_alpha(cr_, alpha);
  }
  cairo_pattern_destroy(group);
}

void Canvas::restore() {
  // One restore too many does nothing, which keeps cairo_restore from running without its
  // cairo_save.
  if (saves_.empty()) return;
  // Copied rather than referenced, since pop_back destroys the entry before its paint is used.
  const SaveEntry entry = saves_.back();
  saves_.pop_back();
  // The layer is composed before cairo_restore, while its group is on top and the clip to its
  // bounds still holds.
  if (entry.isLayer) restoreLayer(entry.paint);
  cairo_restore(cr_);
}

int Canvas::getSaveCount() const { return int(saves_.size()) + 1; }

// Counts start at 1 with nothing saved, so a count of 1 or less closes every open save.
void Canvas::restoreToCount(int count) {
  while (getSaveCount() > std::max(1, count)) restore();
}

void Canvas::translate(double dx, double dy) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, dx, dy);
  applyTransform(cr_, m);
}

void Canvas::scale(double sx, double sy) {
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sx, sy);
  applyTransform(cr_, m);
}

void Canvas::rotate(double radians) {
  cairo_matrix_t m;
  cairo_matrix_init_rotate(&m, radians);
  applyTransform(cr_, m);
}

void Canvas::skew(double sx, double sy) {
  cairo_matrix_t m;
  // Gives x' = x + sx * y and y' = y + sy * x. With both factors at 1 the determinant is zero, so
  // applyTransform empties the clip.
  cairo_matrix_init(&m, 1, sy, sx, 1, 0, 0);
  applyTransform(cr_, m);
}

void Canvas::transform(const Matrix4& matrix) {
  cairo_matrix_t m;
  // Only the flat affine part is taken: the upper left two by two entries and the translation in
  // column 3. Depth and perspective entries have no effect.
  cairo_matrix_init(&m, matrix.at(0, 0), matrix.at(1, 0), matrix.at(0, 1), matrix.at(1, 1), matrix.at(0, 3),
                    matrix.at(1, 3));
  // A nearly degenerate transform draws nothing either.
  if (std::abs(m.xx * m.yy - m.xy * m.yx) < 1e-12) {
    clipEverythingAway(cr_);
    return;
  }
  applyTransform(cr_, m);
}

Matrix4 Canvas::getTransform() const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  Matrix4 out;
  // Dividing by the ratio takes out the scale that the constructor put in front: after
  // translate(10, 0) at a ratio of 2, Cairo holds x0 = 20 and the caller gets 10.
  out.set(0, 0, m.xx / devicePixelRatio_);
  out.set(1, 0, m.yx / devicePixelRatio_);
  out.set(0, 1, m.xy / devicePixelRatio_);
  out.set(1, 1, m.yy / devicePixelRatio_);
  out.set(0, 3, m.x0 / devicePixelRatio_);
  out.set(1, 3, m.y0 / devicePixelRatio_);
  return out;
}

void Canvas::clipRect(const Rect& r, ClipOp op, ClipAntiAlias aa) {
  cairo_new_path(cr_);
  if (op == ClipOp::difference) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    // Under the even-odd rule, a rectangle around the whole clip with `r` inside it selects
    // everything except `r`. Parts of `r` beyond the outer rectangle are selected too, but the
    // existing clip already excludes them.
    cairo_rectangle(cr_, x1 - 1, y1 - 1, x2 - x1 + 2, y2 - y1 + 2);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  }
  cairo_rectangle(cr_, r.left, r.top, r.width(), r.height());
  cairo_set_antialias(cr_, aa == ClipAntiAlias::hardEdge ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  cairo_clip(cr_);
  // Later shapes read the fill rule from the context, so an even-odd rule left here would change
  // how they are filled.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
}

void Canvas::clipRRect(const RRect& rrect, ClipAntiAlias aa) {
  Path p;
  p.addRRect(rrect);
  clipPath(p, aa);
}

void Canvas::clipPath(const Path& path, ClipAntiAlias aa) {
  cairo_new_path(cr_);
  appendPath(cr_, path);
  cairo_set_antialias(cr_, aa == ClipAntiAlias::hardEdge ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  cairo_clip(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
}

Rect Canvas::getLocalClipBounds() const {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  // These are extents, so for a rounded or rotated clip the rectangle can be larger than the area
  // that is really drawn.
  return {x1, y1, x2, y2};
}

namespace {

// The bounds of a rectangle's corners taken through `map`.
Rect cornersThrough(const Rect& rect, const std::function<void(double&, double&)>& map) {
  double left = 0, top = 0, right = 0, bottom = 0;
  // The first corner sets all four sides, otherwise the starting zeros would pull the origin into
  // the bounds. All corners are visited because a rotation can make any of them the outermost.
  bool first = true;
  for (const Offset corner : {Offset{rect.left, rect.top}, Offset{rect.right, rect.top}, Offset{rect.left, rect.bottom},
                              Offset{rect.right, rect.bottom}}) {
    double x = corner.dx, y = corner.dy;
    map(x, y);
    left = first ? x : std::min(left, x);
    top = first ? y : std::min(top, y);
    right = first ? x : std::max(right, x);
    bottom = first ? y : std::max(bottom, y);
    first = false;
  }
  return Rect{left, top, right, bottom};
}

}  // namespace

Rect Canvas::getLocalShownBounds() const {
  const Rect clip = getLocalClipBounds();
  if (!shownArea_) return clip;
  // shownArea_ is kept in device coordinates. Under a rotation its local bounds are larger than
  // the area itself, so the result may take in too much but does not cut off anything shown.
  return clip.intersect(cornersThrough(*shownArea_, [this](double& x, double& y) { cairo_device_to_user(cr_, &x, &y); }));
}

std::optional<Rect> Canvas::setComingArea(const Rect& local) {
  const std::optional<Rect> before = comingArea_;
  // Kept in device coordinates so that it stays valid when the transform changes later. The
  // earlier area is returned in that form too, unlike the local rectangle passed in.
  comingArea_ = cornersThrough(local, [this](double& x, double& y) { cairo_user_to_device(cr_, &x, &y); });
  return before;
}

std::optional<Rect> Canvas::getLocalComingBounds() const {
  if (!comingArea_) return std::nullopt;
  return cornersThrough(*comingArea_, [this](double& x, double& y) { cairo_device_to_user(cr_, &x, &y); });
}

std::optional<Rect> Canvas::frameAreaOf(const Rect& local) const {
  if (!paintsFrame_) return std::nullopt;
  const Rect device = cornersThrough(local, [this](double& x, double& y) { cairo_user_to_device(cr_, &x, &y); });
  if (!std::isfinite(device.left) || !std::isfinite(device.top) || !std::isfinite(device.right) ||
      !std::isfinite(device.bottom))
    return std::nullopt;
  // Rounds outwards so that partly touched pixels count: edges at 1.2 and 3.4 become 1 and 4. The
  // shift then moves the rectangle from this surface's origin into the frame's coordinates.
  return Rect{std::floor(device.left), std::floor(device.top), std::ceil(device.right), std::ceil(device.bottom)}
      .shift(frameOrigin_);
}

Rect Canvas::getDeviceClipBounds() const {
  // getTransform leaves out the pixel ratio, so the result does too: at a ratio of 2, a clip 200
  // pixels wide is reported as 100.
  return getTransform().transformRect(getLocalClipBounds());
}

void Canvas::fillOrStroke(const Paint& paint, const std::optional<Rect>& localBounds) {
  noteBlendMode(paint.blendMode);
  // Drawing consumes the path, and some branches draw it twice or on another context, so it is
  // copied. The copy is in user coordinates, so it must be replayed under the transform it was
  // built with.
  cairo_path_t* path = cairo_copy_path(cr_);
  const cairo_fill_rule_t rule = cairo_get_fill_rule(cr_);
  cairo_new_path(cr_);
  auto replay = [&](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_fill_rule(cr, rule);
  };

  if (paint.maskBlurSigma > 0) {
    // Draw the shape into a scratch image around its device bounds, blur it, compose it back.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    // The square root of the determinant is the average scale: 2 for a uniform scale of 2, and
    // also 2 for a stretch of 4 by 1. It turns the blur's deviation into device pixels.
    const double scale = std::sqrt(std::abs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
    const double sigma = paint.maskBlurSigma * scale;
    replay(cr_);
    double x1, y1, x2, y2;
    if (localBounds) {
      x1 = localBounds->left, y1 = localBounds->top, x2 = localBounds->right, y2 = localBounds->bottom;
    } else if (paint.style == PaintingStyle::stroke) {
      // The stroke's extents depend on width, caps and joins, so those are set before measuring.
      setStroke(cr_, paint);
      cairo_stroke_extents(cr_, &x1, &y1, &x2, &y2);
    } else {
      cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    }
    cairo_new_path(cr_);
    const Matrix4 toDevice = [&] {
      Matrix4 m;
      m.set(0, 0, ctm.xx), m.set(1, 0, ctm.yx), m.set(0, 1, ctm.xy), m.set(1, 1, ctm.yy);
      m.set(0, 3, ctm.x0), m.set(1, 3, ctm.y0);
      return m;
    }();
    double cx1, cy1, cx2, cy2;
    cairo_clip_extents(cr_, &cx1, &cy1, &cx2, &cy2);
    Rect device = toDevice.transformRect({x1, y1, x2, y2}).inflate(std::ceil(sigma * 3) + 2);
    // The clip is widened by the blur's reach as well, because a part of the shape just outside it
    // still blurs into view. A sigma of 4 adds 14 pixels on each side.
    device = device.intersect(toDevice.transformRect({cx1, cy1, cx2, cy2}).inflate(std::ceil(sigma * 3) + 2));
    const int left = int(std::floor(device.left)), top = int(std::floor(device.top));
    const int w = int(std::ceil(device.right)) - left, h = int(std::ceil(device.bottom)) - top;
    if (w > 0 && h > 0) {
      cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* s = cairo_create(scratch);
      // Points go through the drawing's transform first and this shift second, so device pixel
      // (left, top) lands on the scratch image's (0, 0).
      cairo_translate(s, -left, -top);
      cairo_transform(s, &ctm);
      replay(s);
      // The source is set after the transform because Cairo fixes a pattern to the transform in
      // force at that moment, and gradient points are in user coordinates.
      setSource(s, paint);
      drawCurrentPath(s, paint);
      cairo_destroy(s);
      cairo_surface_flush(scratch);
      blurPixels(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(scratch)), w, h,
                 cairo_image_surface_get_stride(scratch) / 4, sigma);
      cairo_surface_mark_dirty(scratch);
      cairo_save(cr_);
      // The scratch image is already in device pixels, so it is placed without the transform; the
      // clip still applies.
      cairo_identity_matrix(cr_);
      cairo_set_operator(cr_, needsSoftwareBlend(paint.blendMode) ? CAIRO_OPERATOR_OVER
                                                                    : cairoOperator(paint.blendMode));
      cairo_set_source_surface(cr_, scratch, left, top);
      cairo_paint(cr_);
      cairo_restore(cr_);
      cairo_surface_destroy(scratch);
    }
  } else if (needsSoftwareBlend(paint.blendMode)) {
    cairo_push_group(cr_);
    replay(cr_);
    setSource(cr_, paint);
    drawCurrentPath(cr_, paint);
    cairo_pattern_t* group = cairo_pop_group(cr_);
    // The same path drawn again in white records in its alpha how much of each pixel is covered,
    // apart from any transparency of the paint. composeSoftware needs the two separately.
    cairo_push_group(cr_);
    replay(cr_);
    setColor(cr_, colors::white);
    drawCurrentPath(cr_, paint);
    cairo_pattern_t* coverage = cairo_pop_group(cr_);
    composeSoftware(cr_, group, coverage, paint.blendMode);
    cairo_pattern_destroy(group);
    cairo_pattern_destroy(coverage);
  } else {
    replay(cr_);
    cairo_set_operator(cr_, cairoOperator(paint.blendMode));
    setSource(cr_, paint);
    drawCurrentPath(cr_, paint);
    // No cairo_save surrounds this branch, so the operator is put back by hand for the draws that
    // follow.
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  }
  cairo_new_path(cr_);
  cairo_path_destroy(path);
}

void Canvas::drawColor(Color color, BlendMode mode) {
  Paint p = Paint::fill(color);
  p.blendMode = mode;
  drawPaint(p);
}

void Canvas::drawPaint(const Paint& paint) {
  const Rect clip = getLocalClipBounds();
  Paint fill = paint;
  // A stroking paint would otherwise only outline the clip's edge.
  fill.style = PaintingStyle::fill;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, clip.left, clip.top, clip.width(), clip.height());
  fillOrStroke(fill, clip);
}

void Canvas::drawLine(Offset p1, Offset p2, const Paint& paint) {
  Paint stroke = paint;
  // A line encloses no area, so filling it would draw nothing.
  stroke.style = PaintingStyle::stroke;
  cairo_new_path(cr_);
  cairo_move_to(cr_, p1.dx, p1.dy);
  cairo_line_to(cr_, p2.dx, p2.dy);
  fillOrStroke(stroke, std::nullopt);
}

void Canvas::drawRect(const Rect& r, const Paint& paint) {
  cairo_new_path(cr_);
  cairo_rectangle(cr_, r.left, r.top, r.width(), r.height());
  fillOrStroke(paint, std::nullopt);
}

void Canvas::drawRRect(const RRect& rrect, const Paint& paint) {
  // True means that the shadow is dealt with, either drawn or wholly out of view; false sends it
  // on to the general blur in fillOrStroke.
  if (paint.maskBlurSigma > 0 && drawCachedBlur(rrect, paint)) return;
  Path p;
  p.addRRect(rrect);
  drawPath(p, paint);
}

bool Canvas::drawCachedBlur(const RRect& rrect, const Paint& paint) {
  // The cache key holds just one flat colour and no style, so paints it cannot describe take the
  // general path.
  if (paint.shader || paint.colorFilter || paint.style != PaintingStyle::fill || paint.blendMode != BlendMode::srcOver ||
      !paint.isAntiAlias)
    return false;
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  // Only a move and a uniform positive scale are accepted. The key describes an upright shape with
  // a single deviation, which a rotation, mirroring or uneven scale would not fit.
  if (ctm.xy != 0 || ctm.yx != 0 || ctm.xx <= 0 || ctm.xx != ctm.yy) return false;
  const double scale = ctm.xx;
  const double sigma = paint.maskBlurSigma * scale;
  const Rect& r = rrect.rect;
  const double deviceLeft = r.left * scale + ctm.x0, deviceTop = r.top * scale + ctm.y0;
  const double deviceWidth = r.width() * scale, deviceHeight = r.height() * scale;
  // Adding the values tests them together, since one infinite or NaN term makes the whole sum
  // non-finite.
  if (!std::isfinite(deviceLeft + deviceTop + deviceWidth + deviceHeight + sigma) || deviceWidth <= 0 || deviceHeight <= 0)
    return false;
  const int pad = int(std::ceil(sigma * 3)) + 2;
  // The position splits into whole pixels, used for placing, and a fraction, used in the key.
  // Shadows at 10.25 and 30.25 share the fraction 0.25 and so can share one picture.
  const double floorLeft = std::floor(deviceLeft), floorTop = std::floor(deviceTop);
  const int left = int(floorLeft) - pad, top = int(floorTop) - pad;
  // With a left of 10.25, a width of 20 and a sigma of 2, the padding is 8, the picture starts at
  // 2 and is 31 + 8 - 2 = 37 pixels wide.
  const int w = int(std::ceil(deviceLeft + deviceWidth)) + pad - left, h = int(std::ceil(deviceTop + deviceHeight)) + pad - top;
  // A shadow wholly outside the clip (a long column's rows beyond the view) shows nothing: it is
  // neither blurred nor kept.
  double clipLeft, clipTop, clipRight, clipBottom;
  cairo_clip_extents(cr_, &clipLeft, &clipTop, &clipRight, &clipBottom);
  // The extents come in user units and are taken to device pixels to be compared with the picture.
  // The scale is positive and upright here, so the corners keep their order.
  cairo_user_to_device(cr_, &clipLeft, &clipTop);
  cairo_user_to_device(cr_, &clipRight, &clipBottom);
  if (left >= clipRight || top >= clipBottom || left + w <= clipLeft || top + h <= clipTop) return true;
  // Very large shapes are rare and would hold much memory: they are drawn directly.
  if (w > 4096 || h > 4096) return false;
  const BlurredShapeKey key{deviceWidth,
                            deviceHeight,
                            {rrect.topLeft.x * scale, rrect.topLeft.y * scale, rrect.topRight.x * scale, rrect.topRight.y * scale,
                             rrect.bottomRight.x * scale, rrect.bottomRight.y * scale, rrect.bottomLeft.x * scale,
                             rrect.bottomLeft.y * scale},
                            sigma,
                            paint.color.value,
                            deviceLeft - floorLeft,
                            deviceTop - floorTop};
  BlurredShapeCache& cache = BlurredShapeCache::shared();
  cairo_surface_t* blurred = cache.find(key);
  if (!blurred) {
    blurred = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* s = cairo_create(blurred);
    cairo_matrix_t local = ctm;
    local.x0 -= left;
    // Moving by whole pixels keeps the shape's fraction of a pixel, which the key promises for
    // each picture stored under it.
    local.y0 -= top;
    cairo_set_matrix(s, &local);
    Path path;
    path.addRRect(rrect);
    appendPath(s, path);
    setColor(s, paint.color);
    cairo_fill(s);
    cairo_destroy(s);
    cairo_surface_flush(blurred);
    blurPixels(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(blurred)), w, h,
               cairo_image_surface_get_stride(blurred) / 4, sigma);
    cairo_surface_mark_dirty(blurred);
    // The cache takes over the reference, so it is not released here. The new entry goes to the
    // front and eviction works from the back, so the picture is still alive for the paint below.
    cache.insert(key, blurred);
  }
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  // Both coordinates are whole numbers and the transform is the identity, so the picture's pixels
  // fall exactly on device pixels and are not resampled.
  cairo_set_source_surface(cr_, blurred, left, top);
  cairo_paint(cr_);
  cairo_restore(cr_);
  return true;
}

void Canvas::drawDRRect(const RRect& outer, const RRect& inner, const Paint& paint) {
  Path p;
  // Even-odd turns the inner shape into a hole whichever way the two outlines run.
  p.fillType = PathFillType::evenOdd;
  p.addRRect(outer);
  p.addRRect(inner);
  drawPath(p, paint);
}

void Canvas::drawOval(const Rect& r, const Paint& paint) {
  Path p;
  p.addOval(r);
  drawPath(p, paint);
}

void Canvas::drawCircle(Offset c, double radius, const Paint& paint) { drawOval(Rect::fromCircle(c, radius), paint); }

void Canvas::drawArc(const Rect& oval, double startAngle, double sweepAngle, bool useCenter, const Paint& paint) {
  Path p;
  if (useCenter) {
    // Starting at the centre and closing makes a pie slice. Without the centre the arc stays open,
    // and a fill joins its two ends with a straight chord.
    p.moveTo(oval.center().dx, oval.center().dy);
    p.arcTo(oval, startAngle, sweepAngle, false);
    p.close();
  } else {
    p.addArc(oval, startAngle, sweepAngle);
  }
  drawPath(p, paint);
}

void Canvas::drawPath(const Path& path, const Paint& paint) {
  cairo_new_path(cr_);
  appendPath(cr_, path);
  fillOrStroke(paint, std::nullopt);
  // appendPath may have set even-odd, and drawRect fills by whatever rule it finds on the context.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void Canvas::drawImage(const Image& image, Offset offset, const Paint& paint) {
  drawImageRect(image, Rect::fromLTWH(0, 0, image.width(), image.height()),
                Rect::fromLTWH(offset.dx, offset.dy, image.width(), image.height()), paint);
}

void Canvas::drawImageRect(const Image& input, const Rect& src, const Rect& dst, const Paint& paint) {
  if (input.isNull() || src.isEmpty() || dst.isEmpty()) return;
  noteBlendMode(paint.blendMode);
  cairo_matrix_t placed;
  cairo_matrix_init(&placed, dst.width() / src.width(), 0, 0, dst.height() / src.height(), dst.left, dst.top);
  // Tested before the surface and the saved state exist, so returning early leaves nothing to
  // release.
  if (!std::isfinite(src.left) || !std::isfinite(src.top) || !composesInvertibly(cr_, placed)) return;
  // The surface below borrows these pixels, so this local image has to live until the surface is
  // destroyed at the end.
  const Image image = paint.colorFilter ? filteredImage(input, *paint.colorFilter) : input;
  cairo_surface_t* surface = surfaceFor(image);
  cairo_save(cr_);
  cairo_new_path(cr_);
  // The clip is set in destination coordinates, before the transform, and limits the paint below
  // to `dst`.
  cairo_rectangle(cr_, dst.left, dst.top, dst.width(), dst.height());
  cairo_clip(cr_);
  cairo_transform(cr_, &placed);
  // With the shift, the source's left edge lands on dst.left: a 50 pixel wide part drawn 100 wide
  // is scaled by 2 about that corner.
  cairo_set_source_surface(cr_, surface, -src.left, -src.top);
  cairo_pattern_set_filter(cairo_get_source(cr_), cairoFilter(paint.filterQuality));
  // Repeats the edge pixels outwards, so smoothing at the image's border does not mix in
  // transparency and fade it.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  if (needsSoftwareBlend(paint.blendMode)) {
    cairo_push_group(cr_);
    cairo_set_source_surface(cr_, surface, -src.left, -src.top);
    cairo_paint_with_alpha(cr_, paint.color.opacity());
    cairo_pattern_t* group = cairo_pop_group(cr_);
    composeSoftware(cr_, group, nullptr, paint.blendMode);
    cairo_pattern_destroy(group);
  } else {
    cairo_set_operator(cr_, cairoOperator(paint.blendMode));
    cairo_paint_with_alpha(cr_, paint.color.opacity());
  }
  cairo_restore(cr_);
  cairo_surface_destroy(surface);
}

void Canvas::drawImageNine(const Image& image, const Rect& center, const Rect& dst, const Paint& paint) {
  const double w = image.width(), h = image.height();
  const double xs[4] = {0, center.left, center.right, w};
  const double ys[4] = {0, center.top, center.bottom, h};
  // Corners keep their size and the middle stretches. An image 30 wide with its centre from 10 to
  // 20, drawn from 0 to 100, gets edges at 0, 10, 90 and 100, so 10 pixels stretch to 80. Pieces
  // without area are dropped by drawImageRect.
  const double dxs[4] = {dst.left, dst.left + center.left, dst.right - (w - center.right), dst.right};
  const double dys[4] = {dst.top, dst.top + center.top, dst.bottom - (h - center.bottom), dst.bottom};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      drawImageRect(image, Rect::fromLTRB(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                    Rect::fromLTRB(dxs[col], dys[row], dxs[col + 1], dys[row + 1]), paint);
}

void Canvas::drawParagraph(const Paragraph& paragraph, Offset offset) { paragraph.paint(*this, offset); }

}  // namespace quillon
