#include "quillon/foundation/geometry.h"

namespace quillon {

RRect RRect::scaleRadii() const {
  double scale = 1.0;
  auto limit = [&](double radii, double side) {
    if (radii > 0 && radii > side) scale = std::min(scale, side / radii);
  };
  limit(topLeft.y + bottomLeft.y, rect.height());
  limit(topLeft.x + topRight.x, rect.width());
  limit(topRight.y + bottomRight.y, rect.height());
  limit(bottomLeft.x + bottomRight.x, rect.width());
  if (scale >= 1.0) return *this;
  auto s = [&](Radius r) { return Radius{r.x * scale, r.y * scale}; };
  return {rect, s(topLeft), s(topRight), s(bottomRight), s(bottomLeft)};
}

bool RRect::contains(Offset p) const {
  if (!rect.contains(p)) return false;
  const RRect r = scaleRadii();
  auto outsideCorner = [&](double cx, double cy, Radius rad) {
    if (rad.x <= 0 || rad.y <= 0) return false;
    const double nx = (p.dx - cx) / rad.x;
    const double ny = (p.dy - cy) / rad.y;
    return nx * nx + ny * ny > 1.0;
  };
  const Rect& b = r.rect;
  if (p.dx < b.left + r.topLeft.x && p.dy < b.top + r.topLeft.y)
    return !outsideCorner(b.left + r.topLeft.x, b.top + r.topLeft.y, r.topLeft);
  if (p.dx > b.right - r.topRight.x && p.dy < b.top + r.topRight.y)
    return !outsideCorner(b.right - r.topRight.x, b.top + r.topRight.y, r.topRight);
  if (p.dx > b.right - r.bottomRight.x && p.dy > b.bottom - r.bottomRight.y)
    return !outsideCorner(b.right - r.bottomRight.x, b.bottom - r.bottomRight.y, r.bottomRight);
  if (p.dx < b.left + r.bottomLeft.x && p.dy > b.bottom - r.bottomLeft.y)
    return !outsideCorner(b.left + r.bottomLeft.x, b.bottom - r.bottomLeft.y, r.bottomLeft);
  return true;
}

RRect RRect::inflate(double d) const {
  auto grow = [&](Radius r) { return Radius{std::max(0.0, r.x + d), std::max(0.0, r.y + d)}; };
  return {rect.inflate(d), grow(topLeft), grow(topRight), grow(bottomRight), grow(bottomLeft)};
}

}  // namespace quillon
