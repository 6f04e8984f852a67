#pragma once

#include <vector>

#include "quillon/foundation/geometry.h"
#include "quillon/foundation/matrix4.h"

namespace quillon {

enum class PathFillType { nonZero, evenOdd };

// A vector outline made of contours of lines and cubic curves.
class Path {
 public:
  enum class Verb { move, line, cubic, close };
  struct Segment {
    Verb verb;
    Offset p1, p2, p3;  // line: p1; cubic: p1, p2 control points, p3 end; move: p1
  };

  PathFillType fillType = PathFillType::nonZero;

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void relativeLineTo(double dx, double dy);
  void quadraticBezierTo(double x1, double y1, double x2, double y2);
  void cubicTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // Adds an elliptical arc inscribed in `oval`; `forceMoveTo` starts a new contour.
  void arcTo(const Rect& oval, double startAngle, double sweepAngle, bool forceMoveTo);
  void close();
  void addRect(const Rect& r);
  void addRRect(const RRect& r);
  void addOval(const Rect& r);
  void addArc(const Rect& oval, double startAngle, double sweepAngle);
  void addPolygon(const std::vector<Offset>& points, bool closed);
  void addPath(const Path& other, Offset offset);
  void reset() { segments_.clear(); }

  Path shift(Offset offset) const;
  Path transform(const Matrix4& m) const;
  Rect getBounds() const;
  bool contains(Offset point) const;
  bool isEmpty() const { return segments_.empty(); }
  const std::vector<Segment>& segments() const { return segments_; }

 private:
  Offset current_;
  Offset contourStart_;
  bool hasCurrent_ = false;
  std::vector<Segment> segments_;
};

struct Tangent {
  Offset position;
  Offset vector;  // unit direction of travel
  double angle() const;
};

// Length measurement of one contour, used for dashes and trims.
class PathMetric {
 public:
  double length() const { return length_; }
  bool isClosed() const { return closed_; }
  int contourIndex() const { return index_; }
  Tangent getTangentForOffset(double distance) const;
  // The piece of the contour between two distances along it.
  Path extractPath(double start, double end, bool startWithMoveTo = true) const;

 private:
  friend std::vector<PathMetric> computeMetrics(const Path& path);
  std::vector<Offset> points_;
  std::vector<double> distances_;
  double length_ = 0;
  bool closed_ = false;
  int index_ = 0;
};

std::vector<PathMetric> computeMetrics(const Path& path);

// Dashes along every contour: `intervals` alternates drawn and skipped lengths.
Path dashPath(const Path& source, const std::vector<double>& intervals, double phase = 0);

}  // namespace quillon
