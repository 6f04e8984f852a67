/*
 * Painting, hit testing and the child's transform all use one offset, the translation times the
 * box's size, so they agree on where the child is.
 */
#include "quillon/transitions/render_fractional_translation.h"

namespace quillon {

void RenderFractionalTranslation::setTranslation(Offset translation) {
  if (translation == translation_) return;
  translation_ = translation;
  // Layout does not depend on the translation, so a repaint is enough.
  markNeedsPaint();
}

void RenderFractionalTranslation::paint(PaintingContext& context, Offset offset) {
  RenderProxyBox::paint(context, offset + shift());
}

bool RenderFractionalTranslation::hitTestChildren(HitTestResult& result, Offset position) {
  // Subtracted to undo the paint shift: with dx 0.5 and width 200, x 150 reaches the child as 50.
  return RenderProxyBox::hitTestChildren(result, position - shift());
}

void RenderFractionalTranslation::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  RenderProxyBox::applyPaintTransform(child, transform);
  const Offset s = shift();
  transform = transform * Matrix4::translation(s.dx, s.dy);
}

}  // namespace quillon
