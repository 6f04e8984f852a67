/*
 * Paints a decoration or a plain colour together with a single child, whose own painting is left
 * to RenderProxyBox. The setters compare first and then mark only paint as dirty, since layout
 * here uses neither value; the next paint call reads the new one.
 */
#include "quillon/rendering/render_decorated_box.h"

#include "quillon/painting/canvas.h"

namespace quillon {

RenderDecoratedBox::RenderDecoratedBox(BoxDecoration decoration, DecorationPosition position,
                                       std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), decoration_(std::move(decoration)), position_(position) {}

void RenderDecoratedBox::setDecoration(const BoxDecoration& d) {
  if (d == decoration_) return;
  decoration_ = d;
  markNeedsPaint();
}

void RenderDecoratedBox::setPosition(DecorationPosition p) {
  if (p == position_) return;
  position_ = p;
  markNeedsPaint();
}

void RenderDecoratedBox::paint(PaintingContext& context, Offset offset) {
  const Rect rect = paintBounds().shift(offset);
  // The position selects one of the two decoration calls around the child's painting, so a
  // foreground decoration covers the child.
  if (position_ == DecorationPosition::background) decoration_.paint(context.canvas(), rect);
  RenderProxyBox::paint(context, offset);
  if (position_ == DecorationPosition::foreground) decoration_.paint(context.canvas(), rect);
}

RenderColoredBox::RenderColoredBox(Color color, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), color_(color) {}

void RenderColoredBox::setColor(Color c) {
  if (c == color_) return;
  color_ = c;
  markNeedsPaint();
}

void RenderColoredBox::paint(PaintingContext& context, Offset offset) {
  // An empty or transparent box skips only the fill; the child is painted either way.
  if (!size().isEmpty() && !color_.isTransparent())
    context.canvas().drawRect(paintBounds().shift(offset), Paint::fill(color_));
  RenderProxyBox::paint(context, offset);
}

}  // namespace quillon
