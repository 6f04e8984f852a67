/*
 * Draws horizontal zigzag underlines on a cairo canvas, choosing between two routes. stroke()
 * computes the corners and tests the canvas matrix; a short line, or one whose period does not
 * fall on whole pixels, goes straight to strokePoints(). Otherwise it takes two end pictures from
 * end() and one period from tile(), and composes them in device pixels with the matrix reset. Both
 * caches own their surfaces, so callers only borrow what end() and tile() return.
 */
#include "quillon/painting/zigzag_tiles.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"

namespace quillon {

namespace {

constexpr double kStep = 2;
constexpr double kAmplitude = 1.5;
constexpr int kPhaseSteps = 16;
// How far the stroke (its mitred corners) reaches above and below its middle line, with room.
constexpr double kReach = 4;

// `last` is inclusive, so the range must hold at least one point; a single point gives a path with
// only a move.
void strokePoints(Canvas& canvas, const Offset* first, const Offset* last, Color color) {
  Path path;
  path.moveTo(first->dx, first->dy);
  for (const Offset* point = first + 1; point <= last; ++point) path.lineTo(point->dx, point->dy);
  canvas.drawPath(path, Paint::stroke(color, 1));
}

// A device position split into its pixel and its sixteenths within it.
struct Phase {
  int pixel;
  int fraction;
};
Phase phaseOf(double device) {
  int pixel = int(std::floor(device));
  int fraction = int(std::lround((device - pixel) * kPhaseSteps));
  if (fraction == kPhaseSteps) ++pixel, fraction = 0;
  return {pixel, fraction};
}

// Rows kept on each side of the middle row, so pictures are 2 * half + 1 high: scale 1.25 gives
// half 5 and height 11.
int tileHalfHeight(double scale) { return int(std::ceil(kReach * scale)); }

}  // namespace

// For x1 = 0 and x2 = 5 the corners lie at 0, 2, 4 and 5, at y, y - 1.5, y + 1.5 and y - 1.5. The
// last step keeps the full height even when it is shorter. With x2 <= x1 only the starting point
// is returned.
std::vector<Offset> zigzagPoints(double x1, double x2, double y) {
  std::vector<Offset> points{{x1, y}};
  bool up = true;
  for (double x = x1; x < x2;) {
    x = std::min(x + kStep, x2);
    points.push_back({x, up ? y - kAmplitude : y + kAmplitude});
    up = !up;
  }
  return points;
}

ZigzagTiles::~ZigzagTiles() {
  for (auto& entry : entries_) cairo_surface_destroy(entry.second);
  for (auto& entry : ends_) cairo_surface_destroy(entry.second);
}

void ZigzagTiles::stroke(Canvas& canvas, double x1, double x2, double y, Color color) {
  const std::vector<Offset> points = zigzagPoints(x1, x2, y);
  cairo_matrix_t m;
  cairo_get_matrix(canvas.nativeHandle(), &m);
  const double scale = m.xx;
  const double period = 2 * kStep * scale;
  // A tile can only repeat when a period is a whole number of pixels: scale 1.25 gives 5, while
  // 1.1 gives 4.4 and is stroked directly. The matrix must also scale both axes alike, without
  // rotation or skew. Ten points leave room for the four corners that each end uses.
  const bool repeatable = m.xy == 0 && m.yx == 0 && scale >= 1 && m.yy == scale &&
                          std::abs(period - std::round(period)) < 1e-9 && points.size() >= 10;
  const auto device = [&](double x) { return x * scale + m.x0; };
  // The stroked ends meet the repeated period at whole pixels inside straight parts, where the
  // two draw the same pixels.
  const double headEnd = repeatable ? std::ceil(device(x1 + 1.5 * kStep)) : 0;
  // The cut lies halfway along the last full step. With x1 = 0, x2 = 19 and scale 1 the corners
  // are 0, 2, ... 18, 19, so headEnd is 3 and tailStart is 17. The conditional also keeps the
  // index valid when there is only one point.
  const double tailStart = repeatable ? std::floor(device(points[points.size() - 2].dx - kStep / 2)) : 0;
  if (!repeatable || headEnd >= tailStart) {
    strokePoints(canvas, &points.front(), &points.back(), color);
    return;
  }
  // The phase is taken at the first peak, the second corner, because tile() places a peak at its
  // fraction.
  const Phase phaseX = phaseOf(device(x1 + kStep));
  const Phase phaseY = phaseOf(y * scale + m.y0);
  const int half = tileHalfHeight(scale);
  // The ends are drawn in device pixels from their corners kept to sixteenths, as the period is.
  const double middle = phaseY.pixel + double(phaseY.fraction) / kPhaseSteps;
  const auto sixteenths = [](double device) { return int(std::lround(device * kPhaseSteps)); };
  // Draws one end from four corners starting at `first`, into the pixel columns from left up to
  // right. Corners may lie outside the picture, so that the line runs on through the cut: in the
  // example above the tail starts at 17 while its first corner is at 14, stored as -48 sixteenths.
  const auto drawEnd = [&](const Offset* first, int left, int right) {
    ZigzagEndKey key{color.value, scale, {}, right - left, 2 * half + 1};
    const int top = phaseY.pixel - half;
    for (int i = 0; i < 4; ++i) {
      key.corners[std::size_t(2 * i)] = sixteenths(device(first[i].dx)) - left * kPhaseSteps;
      key.corners[std::size_t(2 * i + 1)] =
          sixteenths(middle + (first[i].dy - y) * scale) - top * kPhaseSteps;
    }
    cairo_t* cr = canvas.nativeHandle();
    cairo_save(cr);
    // With the matrix reset, one picture pixel covers one device pixel; the save and restore
    // around it give the caller its matrix back.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, end(key), left, top);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, left, top, key.width, key.height);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  // Each end's picture reaches past its stroke by a pixel and the stroke's own width, except on
  // the side where the period takes over.
  const int reach = int(std::ceil(scale)) + 1;
  drawEnd(&points[0], int(std::floor(device(x1))) - reach, int(headEnd));
  drawEnd(&points[points.size() - 4], int(tailStart), int(std::ceil(device(x2))) + reach);

  cairo_t* cr = canvas.nativeHandle();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile({color.value, scale, phaseX.fraction, phaseY.fraction}));
  cairo_matrix_t placed;
  // A pattern matrix maps from the canvas to the pattern, hence the negative offsets: tile column
  // 0 lands on the first peak's pixel, and repeating fills both directions from there.
  cairo_matrix_init_translate(&placed, -phaseX.pixel, -(phaseY.pixel - half));
  cairo_pattern_set_matrix(pattern, &placed);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The rectangle is exactly one tile high, so the repeat shows only horizontally.
  cairo_rectangle(cr, headEnd, phaseY.pixel - half, tailStart - headEnd, 2 * half + 1);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
}

cairo_surface_t* ZigzagTiles::end(const ZigzagEndKey& key) {
  if (const auto found = ends_.find(key); found != ends_.end()) return found->second;
  // Emptying happens before the new surface is made, so the one returned stays valid until a later
  // call empties the map again.
  if (ends_.size() >= kEndCapacity) {
    for (auto& entry : ends_) cairo_surface_destroy(entry.second);
    ends_.clear();
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.width, key.height);
  {
    Canvas canvas(surface, 1.0);
    Path path;
    for (int i = 0; i < 4; ++i) {
      const double x = double(key.corners[std::size_t(2 * i)]) / kPhaseSteps;
      const double y = double(key.corners[std::size_t(2 * i + 1)]) / kPhaseSteps;
      if (i == 0)
        path.moveTo(x, y);
      else
        path.lineTo(x, y);
    }
    canvas.drawPath(path, Paint::stroke(Color(key.color), key.scale));
  }
  ends_.emplace(key, surface);
  return surface;
}

cairo_surface_t* ZigzagTiles::tile(const ZigzagTileKey& key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first != key) continue;
    // splice moves the node to the front without copying it, keeping the list ordered from most to
    // least recently used.
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().second;
  }
  const int period = int(std::lround(2 * kStep * key.scale));
  const int half = tileHalfHeight(key.scale);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, period, 2 * half + 1);
  {
    // A stretch of the endless zigzag a few periods wide on each side, so no end reaches the tile.
    Canvas canvas(surface, 1.0);
    const double peakX = double(key.fractionX) / kPhaseSteps;
    const double middleY = half + double(key.fractionY) / kPhaseSteps;
    Path path;
    // Even corners are peaks, and corner 0 sits at the key's fraction. At scale 1 the tile is 4
    // pixels wide while the line runs from about -12 to 12.
    for (int corner = -6; corner <= 6; ++corner) {
      const double x = peakX + corner * kStep * key.scale;
      const double y = middleY + (corner % 2 == 0 ? -kAmplitude : kAmplitude) * key.scale;
      if (corner == -6)
        path.moveTo(x, y);
      else
        path.lineTo(x, y);
    }
    canvas.drawPath(path, Paint::stroke(Color(key.color), key.scale));
  }
  entries_.emplace_front(key, surface);
  // The new entry is at the front, so trimming from the back cannot destroy the surface about to
  // be returned.
  while (entries_.size() > kCapacity) {
    cairo_surface_destroy(entries_.back().second);
    entries_.pop_back();
  }
  return surface;
}

}  // namespace quillon
