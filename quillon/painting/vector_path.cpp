/*
 * Builds outlines out of move, line, cubic and close segments, and answers questions about them by
 * flattening. Quadratics, arcs, ovals and rounded corners are turned into cubics as they are
 * added, so later code handles only four verbs. The builders track the current point and the
 * contour's start, and insert a move to the origin when drawing begins without one. computeMetrics
 * turns contours into polylines with running distances, from which PathMetric finds positions and
 * cuts pieces; dashPath joins such pieces into a new path.
 */
#include "quillon/painting/vector_path.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr double kKappa = 0.5522847498307936;  // control distance of a quarter circle

// The weights sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Offset cubicPoint(Offset a, Offset b, Offset c, Offset d, double t) {
  const double u = 1 - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

}  // namespace

void Path::moveTo(double x, double y) {
  segments_.push_back({Verb::move, {x, y}, {}, {}});
  current_ = contourStart_ = {x, y};
  hasCurrent_ = true;
}

void Path::lineTo(double x, double y) {
  if (!hasCurrent_) moveTo(0, 0);
  segments_.push_back({Verb::line, {x, y}, {}, {}});
  current_ = {x, y};
}

void Path::relativeLineTo(double dx, double dy) { lineTo(current_.dx + dx, current_.dy + dy); }

void Path::quadraticBezierTo(double x1, double y1, double x2, double y2) {
  if (!hasCurrent_) moveTo(0, 0);
  const Offset p0 = current_, q{x1, y1}, p3{x2, y2};
  // The same curve written as a cubic: each control point lies two thirds of the way from its end
  // to q. From (0,0) over (3,3) to (6,0) the controls are (2,2) and (4,2).
  const Offset c1 = p0 + (q - p0) * (2.0 / 3.0);
  const Offset c2 = p3 + (q - p3) * (2.0 / 3.0);
  cubicTo(c1.dx, c1.dy, c2.dx, c2.dy, x2, y2);
}

void Path::cubicTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!hasCurrent_) moveTo(0, 0);
  segments_.push_back({Verb::cubic, {x1, y1}, {x2, y2}, {x3, y3}});
  current_ = {x3, y3};
}

void Path::arcTo(const Rect& oval, double startAngle, double sweepAngle, bool forceMoveTo) {
  const Offset c = oval.center();
  const double rx = oval.width() / 2, ry = oval.height() / 2;
  auto at = [&](double a) { return Offset{c.dx + rx * std::cos(a), c.dy + ry * std::sin(a)}; };
  const Offset start = at(startAngle);
  if (forceMoveTo || !hasCurrent_)
    moveTo(start.dx, start.dy);
  else
    lineTo(start.dx, start.dy);
  // One cubic per quarter turn at most: 135 degrees takes 2 pieces. The small subtraction keeps
  // rounding from adding a fifth piece to a full turn, and the minimum of 1 avoids dividing by
  // zero for an empty sweep.
  const int pieces = std::max(1, int(std::ceil(std::abs(sweepAngle) / (M_PI / 2) - 1e-9)));
  const double step = sweepAngle / pieces;
  // Control distance for one piece, as a share of the radius; about 0.5523 for a quarter turn,
  // matching kKappa. It turns negative with a negative sweep, which points the controls the other
  // way.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  double a = startAngle;
  for (int i = 0; i < pieces; ++i) {
    const double b = a + step;
    const Offset p0 = at(a), p3 = at(b);
    // The controls lie along the ellipse's tangent at each end, (-rx sin, ry cos): forward from
    // the start, backward from the end.
    const Offset c1{p0.dx - k * rx * std::sin(a), p0.dy + k * ry * std::cos(a)};
    const Offset c2{p3.dx + k * rx * std::sin(b), p3.dy - k * ry * std::cos(b)};
    cubicTo(c1.dx, c1.dy, c2.dx, c2.dy, p3.dx, p3.dy);
    a = b;
  }
}

void Path::close() {
  if (!hasCurrent_) return;
  segments_.push_back({Verb::close, {}, {}, {}});
  // The pen returns to the contour's start, so a following line begins there without a new move.
  current_ = contourStart_;
}

// Rectangles, rounded rectangles and ovals all run clockwise with y pointing down, so overlaps
// between them add up under a nonzero fill instead of cancelling.
void Path::addRect(const Rect& r) {
  moveTo(r.left, r.top);
  lineTo(r.right, r.top);
  lineTo(r.right, r.bottom);
  lineTo(r.left, r.bottom);
  close();
}

void Path::addRRect(const RRect& input) {
  if (input.isRect()) return addRect(input.rect);
  const RRect r = input.scaleRadii();
  const Rect& b = r.rect;
  moveTo(b.left + r.topLeft.x, b.top);
  lineTo(b.right - r.topRight.x, b.top);
  // Controls are measured from the corner, hence 1 - kKappa: with radius 10 they sit about 4.48
  // from the corner and 5.52 from the arc's end.
  cubicTo(b.right - r.topRight.x * (1 - kKappa), b.top, b.right, b.top + r.topRight.y * (1 - kKappa), b.right,
          b.top + r.topRight.y);
  lineTo(b.right, b.bottom - r.bottomRight.y);
  cubicTo(b.right, b.bottom - r.bottomRight.y * (1 - kKappa), b.right - r.bottomRight.x * (1 - kKappa), b.bottom,
          b.right - r.bottomRight.x, b.bottom);
  lineTo(b.left + r.bottomLeft.x, b.bottom);
  cubicTo(b.left + r.bottomLeft.x * (1 - kKappa), b.bottom, b.left, b.bottom - r.bottomLeft.y * (1 - kKappa), b.left,
          b.bottom - r.bottomLeft.y);
  lineTo(b.left, b.top + r.topLeft.y);
  cubicTo(b.left, b.top + r.topLeft.y * (1 - kKappa), b.left + r.topLeft.x * (1 - kKappa), b.top,
          b.left + r.topLeft.x, b.top);
  close();
}

void Path::addOval(const Rect& r) {
  arcTo(r, 0, 2 * M_PI, true);
  close();
}

void Path::addArc(const Rect& oval, double startAngle, double sweepAngle) {
  arcTo(oval, startAngle, sweepAngle, true);
}

void Path::addPolygon(const std::vector<Offset>& points, bool closed) {
  if (points.empty()) return;
  moveTo(points[0].dx, points[0].dy);
  for (size_t i = 1; i < points.size(); ++i) lineTo(points[i].dx, points[i].dy);
  if (closed) close();
}

void Path::addPath(const Path& other, Offset offset) {
  // Loops over a shifted copy, so a path can be added to itself while its own segments grow. Going
  // through the builders keeps the current point and contour start up to date.
  for (const Segment& s : other.shift(offset).segments_) {
    switch (s.verb) {
      case Verb::move: moveTo(s.p1.dx, s.p1.dy); break;
      case Verb::line: lineTo(s.p1.dx, s.p1.dy); break;
      case Verb::cubic: cubicTo(s.p1.dx, s.p1.dy, s.p2.dx, s.p2.dy, s.p3.dx, s.p3.dy); break;
      case Verb::close: close(); break;
    }
  }
}

Path Path::shift(Offset o) const { return transform(Matrix4::translation(o.dx, o.dy)); }

Path Path::transform(const Matrix4& m) const {
  Path out = *this;
  for (Segment& s : out.segments_) {
    s.p1 = m.transformPoint(s.p1);
    s.p2 = m.transformPoint(s.p2);
    s.p3 = m.transformPoint(s.p3);
  }
  // The pen state moves along with the segments, so drawing can go on from the transformed path.
  out.current_ = m.transformPoint(current_);
  out.contourStart_ = m.transformPoint(contourStart_);
  return out;
}

Rect Path::getBounds() const {
  bool any = false;
  Rect r;
  auto add = [&](Offset p) {
    // The first point seeds the rectangle; growing from the default one would pull the origin into
    // the bounds. A path without points gives that default rectangle.
    if (!any) {
      r = {p.dx, p.dy, p.dx, p.dy};
      any = true;
    } else {
      r = r.expandToInclude({p.dx, p.dy, p.dx, p.dy});
    }
  };
  Offset cur;
  for (const Segment& s : segments_) {
    switch (s.verb) {
      case Verb::move:
      case Verb::line: add(s.p1); cur = s.p1; break;
      case Verb::cubic:
        // Points on the curve are used, not the control points, which the curve need not reach.
        for (int i = 1; i <= 16; ++i) add(cubicPoint(cur, s.p1, s.p2, s.p3, i / 16.0));
        cur = s.p3;
        break;
      case Verb::close: break;
    }
  }
  return r;
}

bool Path::contains(Offset point) const {
  // Winding number over the flattened outline.
  int winding = 0;
  int crossings = 0;
  std::vector<std::vector<Offset>> contours;
  Offset cur, start;
  for (const Segment& s : segments_) {
    switch (s.verb) {
      case Verb::move:
        contours.push_back({s.p1});
        cur = start = s.p1;
        break;
      case Verb::line:
        // A contour exists here because the builders put a move before the first line or cubic.
        contours.back().push_back(s.p1);
        cur = s.p1;
        break;
      case Verb::cubic:
        for (int i = 1; i <= 16; ++i) contours.back().push_back(cubicPoint(cur, s.p1, s.p2, s.p3, i / 16.0));
        cur = s.p3;
        break;
      case Verb::close: cur = start; break;
    }
  }
  for (const auto& c : contours) {
    for (size_t i = 0; i < c.size(); ++i) {
      // The index wraps to the first point, so open contours are tested as if closed.
      const Offset a = c[i], b = c[(i + 1) % c.size()];
      // Counts edges crossing a ray to the right. Treating an end exactly on the ray as above it
      // makes a vertex shared by two edges count once, and skips horizontal edges, which would
      // divide by zero below. For the edge (0,0) to (10,10) and the point (2,5), x is 5, so it
      // counts.
      if ((a.dy <= point.dy) != (b.dy <= point.dy)) {
        const double x = a.dx + (point.dy - a.dy) / (b.dy - a.dy) * (b.dx - a.dx);
        if (x > point.dx) {
          ++crossings;
          winding += b.dy > a.dy ? 1 : -1;
        }
      }
    }
  }
  // Inside two nested squares drawn the same way, winding is 2 and crossings are 2: filled under
  // nonzero, a hole under even-odd.
  return fillType == PathFillType::evenOdd ? (crossings % 2) == 1 : winding != 0;
}

// Negated because y points down: a vector pointing up, (0,-1), gives plus a quarter turn.
double Tangent::angle() const { return -std::atan2(vector.dy, vector.dx); }

std::vector<PathMetric> computeMetrics(const Path& path) {
  std::vector<PathMetric> out;
  PathMetric current;
  Offset cur, start;
  auto flush = [&]() {
    // A lone point has no length or direction and is dropped, so the index counts only the
    // contours returned.
    if (current.points_.size() >= 2) {
      current.index_ = int(out.size());
      out.push_back(std::move(current));
    }
    current = PathMetric{};
  };
  auto addPoint = [&](Offset p) {
    if (current.points_.empty()) {
      current.points_.push_back(p);
      current.distances_.push_back(0);
      return;
    }
    // distances_ runs parallel to points_: each entry is the length from the contour's start to
    // that point.
    const double d = (p - current.points_.back()).distance();
    current.length_ += d;
    current.points_.push_back(p);
    current.distances_.push_back(current.length_);
  };
  for (const Path::Segment& s : path.segments()) {
    switch (s.verb) {
      case Path::Verb::move:
        flush();
        addPoint(s.p1);
        cur = start = s.p1;
        break;
      case Path::Verb::line:
        addPoint(s.p1);
        cur = s.p1;
        break;
      case Path::Verb::cubic: {
        const double approx = (s.p1 - cur).distance() + (s.p2 - s.p1).distance() + (s.p3 - s.p2).distance();
        // About one step for every 2 units of the control polygon, within limits: 100 units give
        // 50 steps, 10 units give 8.
        const int steps = std::clamp(int(approx / 2), 8, 256);
        for (int i = 1; i <= steps; ++i) addPoint(cubicPoint(cur, s.p1, s.p2, s.p3, double(i) / steps));
        cur = s.p3;
        break;
      }
      case Path::Verb::close:
        addPoint(start);
        current.closed_ = true;
        cur = start;
        flush();
        current.points_.clear();
        break;
    }
  }
  flush();
  return out;
}

Tangent PathMetric::getTangentForOffset(double distance) const {
  distance = std::clamp(distance, 0.0, length_);
  // Finds the first point at or beyond the distance and interpolates from the one before. With
  // distances 0, 10, 30 and a request for 15, i is 2 and t is 5/20 = 0.25. Distance 0 would find
  // index 0, so i is raised to 1; this relies on the two points that computeMetrics requires.
  auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
  size_t i = std::max<size_t>(1, size_t(it - distances_.begin()));
  if (i >= points_.size()) i = points_.size() - 1;
  const Offset a = points_[i - 1], b = points_[i];
  const double seg = distances_[i] - distances_[i - 1];
  const double t = seg > 0 ? (distance - distances_[i - 1]) / seg : 0;
  Offset dir = b - a;
  const double len = dir.distance();
  // A segment of zero length, as when closing onto the start point, keeps a zero direction instead
  // of dividing by zero.
  if (len > 0) dir = dir / len;
  return {a + (b - a) * t, dir};
}

Path PathMetric::extractPath(double start, double end, bool startWithMoveTo) const {
  Path out;
  start = std::clamp(start, 0.0, length_);
  end = std::clamp(end, 0.0, length_);
  if (start >= end) return out;
  const Offset first = getTangentForOffset(start).position;
  if (startWithMoveTo)
    out.moveTo(first.dx, first.dy);
  else
    out.lineTo(first.dx, first.dy);
  for (size_t i = 0; i < points_.size(); ++i) {
    // Strict comparisons leave out points lying exactly on either end, which are added separately.
    if (distances_[i] > start && distances_[i] < end) out.lineTo(points_[i].dx, points_[i].dy);
  }
  const Offset last = getTangentForOffset(end).position;
  out.lineTo(last.dx, last.dy);
  return out;
}

Path dashPath(const Path& source, const std::vector<double>& intervals, double phase) {
  Path out;
  double total = 0;
  for (double v : intervals) total += std::max(0.0, v);
  // Without a positive total the loop below would never advance, so the source comes back
  // undashed. Negative intervals count as 0.
  if (intervals.empty() || total <= 0) return source;
  for (const PathMetric& metric : computeMetrics(source)) {
    // The pattern restarts on each contour, begun early by the phase. With intervals 10 and 5 and
    // phase 5 the first dash covers -5 to 5, so 0 to 5 is drawn, then a gap to 10, then a dash to
    // 20.
    double distance = -std::fmod(phase, total);
    size_t index = 0;
    bool draw = true;
    while (distance < metric.length()) {
      const double len = std::max(0.0, intervals[index % intervals.size()]);
      // A dash lying wholly before the contour's start is clamped to nothing and adds no segments.
      if (draw) out.addPath(metric.extractPath(std::max(0.0, distance), distance + len), {});
      distance += len;
      // Toggled apart from the index, so a list of odd length swaps dashes and gaps on each round:
      // a single 5 gives 5 on, 5 off.
      draw = !draw;
      ++index;
    }
  }
  return out;
}

}  // namespace quillon
