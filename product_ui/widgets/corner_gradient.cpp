/*
 * Draws a box with a diagonal two-colour gradient by building an ordinary box decoration for the
 * size at hand and handing the work to its painter. Painting, clipping and hit testing all go
 * through the same helper, so they agree on the rounded shape.
 */
#include "product_ui/widgets/corner_gradient.h"

namespace tovik::product_ui {

quillon::BoxDecoration CornerGradient::sized(const quillon::Rect& rect) const {
  quillon::BoxDecoration decoration;
  // The end point is the box's width and height, not its position: a 200 by 100 box runs from (0,
  // 0) to (200, 100) wherever it lies.
  decoration.gradient = quillon::Gradient::linear({0, 0}, {rect.width(), rect.height()},
                                                  {quillon::Color(from_), quillon::Color(to_)});
  decoration.borderRadius = radius_;
  return decoration;
}

void CornerGradient::paint(quillon::Canvas& canvas, const quillon::Rect& rect,
                           quillon::TextDirection direction) const {
  quillon::BoxDecorationPainter(sized(rect)).paint(canvas, rect, direction);
}

quillon::Path CornerGradient::clipPath(const quillon::Rect& rect, quillon::TextDirection direction) const {
  return quillon::BoxDecorationPainter(sized(rect)).clipPath(rect, direction);
}

bool CornerGradient::hitTest(quillon::Size size, quillon::Offset position, quillon::TextDirection direction) const {
  return quillon::BoxDecorationPainter(sized(quillon::Rect::fromLTWH(0, 0, size.width, size.height)))
      .hitTest(size, position, direction);
}

bool CornerGradient::equals(const quillon::Decoration& other) const {
  // Another kind of decoration casts to null and so compares unequal.
  const auto* same = dynamic_cast<const CornerGradient*>(&other);
  return same && same->from_ == from_ && same->to_ == to_ && same->radius_ == radius_;
}

}  // namespace tovik::product_ui
