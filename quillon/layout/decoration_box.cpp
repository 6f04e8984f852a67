/*
 * Paints a decoration under or over a child. The setters ask for a repaint and never for layout,
 * because the decoration does not change the box's size; room for a border has to come from
 * padding, as Container adds it. The view reads the direction from the context both on creation
 * and on update.
 */
#include "quillon/layout/decoration_box.h"

#include "quillon/views/media_query.h"

namespace quillon {

RenderDecorationBox::RenderDecorationBox(DecorationRef decoration, DecorationPosition position,
                                         TextDirection direction, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)),
      decoration_(std::move(decoration)),
      position_(position),
      direction_(direction) {}

void RenderDecorationBox::setDecoration(DecorationRef decoration) {
  if (decoration == decoration_) return;
  // Compares by value after the pointer check, so a rebuild that makes a new but equal decoration
  // causes no repaint. Going to or from null does repaint.
  const bool same = decoration && decoration_ && decoration->equals(*decoration_);
  decoration_ = std::move(decoration);
  if (!same) markNeedsPaint();
}

void RenderDecorationBox::setPosition(DecorationPosition position) {
  if (position == position_) return;
  position_ = position;
  markNeedsPaint();
}

void RenderDecorationBox::setTextDirection(TextDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  markNeedsPaint();
}

void RenderDecorationBox::paint(PaintingContext& context, Offset offset) {
  const Rect rect = Rect::fromOffsetSize(offset, size());
  if (decoration_ && position_ == DecorationPosition::background)
    decoration_->paint(context.canvas(), rect, direction_);
  // The child paints between the two branches, of which at most one runs, so a foreground
  // decoration covers it.
  RenderProxyBox::paint(context, offset);
  if (decoration_ && position_ == DecorationPosition::foreground)
    decoration_->paint(context.canvas(), rect, direction_);
}

bool RenderDecorationBox::hitTestSelf(Offset position) {
  // Without a decoration the box itself is not hit.
  return decoration_ && decoration_->hitTest(size(), position, direction_);
}

std::unique_ptr<RenderObject> DecorationBox::createRenderObject(BuildContext& context) const {
  return std::make_unique<RenderDecorationBox>(decoration, position, Directionality::of(context));
}

void DecorationBox::updateRenderObject(BuildContext& context, RenderObject& r) const {
  auto& box = static_cast<RenderDecorationBox&>(r);
  box.setDecoration(decoration);
  box.setPosition(position);
  box.setTextDirection(Directionality::of(context));
}

}  // namespace quillon
