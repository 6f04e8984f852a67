/*
 * Paints, clips and hit-tests a decoration that is either a plain box or a dashed one. Nothing
 * resolved is stored: the calls work from the size and reading direction they are given, so a
 * resize needs no update here. Clipping and hit testing both go through shape and so agree on the
 * outline, while painting treats the two kinds separately.
 */
#include "render/builders/widgets/boxes/tovik_decoration_painter.h"

#include "quillon/painting/canvas.h"

namespace tovik::render {

// A box without a border takes no room. A dashed side of width 2 takes 2 on all four sides, unless
// its style is none, which gives 0 whatever the width.
quillon::EdgeInsets TovikDecorationPainter::padding(quillon::TextDirection direction) const {
  if (auto* box = std::get_if<TovikBoxDecoration>(&decoration_)) {
    if (!box->border) return {};
    return quillon::borderPadding(box->border->resolve(direction));
  }
  const auto& dashed = std::get<TovikDashedDecoration>(decoration_);
  return quillon::EdgeInsets::all(dashed.side.style == quillon::BorderStyle::none ? 0.0 : dashed.side.width);
}

quillon::BoxDecoration TovikDecorationPainter::shape(quillon::Size size,
                                                     quillon::TextDirection direction) const {
  if (auto* box = std::get_if<TovikBoxDecoration>(&decoration_))
    return box->resolve(size, direction, images_);
  const auto& dashed = std::get<TovikDashedDecoration>(decoration_);
  quillon::BoxDecoration inner = dashed.inner.resolve(size, direction, images_);
  // A radius set on the dashed decoration wins over the inner one, so clip and hit test follow it;
  // without it the inner radius stays.
  if (dashed.borderRadius) inner.borderRadius = dashed.borderRadius;
  return inner;
}

void TovikDecorationPainter::paint(quillon::Canvas& canvas, const quillon::Rect& rect,
                                   quillon::TextDirection direction) const {
  const quillon::Size size{rect.width(), rect.height()};
  if (auto* box = std::get_if<TovikBoxDecoration>(&decoration_)) {
    // The gradient is placed in the box's own coordinates, so paint from the box's corner.
    canvas.save();
    // A rect at left 10, top 20, sized 100 by 50, is painted as 0, 0, 100, 50 after this shift;
    // restore undoes it for later painting.
    canvas.translate(rect.left, rect.top);
    box->resolve(size, direction, images_).paint(canvas, quillon::Rect::fromOffsetSize({}, size));
    canvas.restore();
    return;
  }
  std::get<TovikDashedDecoration>(decoration_).paint(canvas, {rect.left, rect.top}, size, direction, images_);
}

quillon::Path TovikDecorationPainter::clipPath(const quillon::Rect& rect,
                                               quillon::TextDirection direction) const {
  return shape({rect.width(), rect.height()}, direction).outerPath(rect);
}

bool TovikDecorationPainter::hitTest(quillon::Size size, quillon::Offset position,
                                     quillon::TextDirection direction) const {
  return shape(size, direction).hitTest(size, position);
}

bool TovikDecorationPainter::equals(const quillon::Decoration& other) const {
  auto* painter = dynamic_cast<const TovikDecorationPainter*>(&other);
  return painter && painter->decoration_ == decoration_;
}

}  // namespace tovik::render
