/*
 * Draws a child box through a matrix, either one that was supplied or one worked out to fit the
 * child into the box. Each class builds its matrix in a single method, and painting, hit testing
 * and applyPaintTransform all use it, so the three agree on where the child is. Hit testing runs
 * the matrix backwards to bring the pointer into child coordinates. The setters ignore an equal
 * value and otherwise ask for a paint or a layout.
 */
#include "quillon/rendering/render_transform.h"

#include "quillon/painting/canvas.h"

namespace quillon {

RenderTransform::RenderTransform(Matrix4 transform, std::optional<Offset> origin, std::optional<Alignment> alignment,
                                 std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), transform_(transform), origin_(origin), alignment_(alignment) {}

void RenderTransform::setTransform(const Matrix4& m) {
  if (m == transform_) return;
  transform_ = m;
  markNeedsPaint();
}
void RenderTransform::setOrigin(std::optional<Offset> o) {
  if (o == origin_) return;
  origin_ = o;
  markNeedsPaint();
}
void RenderTransform::setAlignment(std::optional<Alignment> a) {
  if (a == alignment_) return;
  alignment_ = a;
  markNeedsPaint();
}

// Shifts the pivot to zero, applies the matrix, then shifts back. The pivot is origin_ plus the
// alignment point of size(), so with an alignment it moves as the box is resized. Scaling by 2
// about pivot (50, 50) takes (60, 50) to (70, 50).
Matrix4 RenderTransform::effectiveTransform() const {
  Offset pivot = origin_.value_or(Offset());
  if (alignment_) pivot += alignment_->alongOffset(size());
  if (pivot == Offset()) return transform_;
  Matrix4 m = Matrix4::translation(pivot.dx, pivot.dy);
  m.multiply(transform_);
  m.translate(-pivot.dx, -pivot.dy);
  return m;
}

void RenderTransform::paint(PaintingContext& context, Offset offset) {
  if (!child()) return;
  Matrix4 m = Matrix4::translation(offset.dx, offset.dy) * effectiveTransform();
  context.pushTransform(m, [&] { context.paintChild(*child(), {}); });
}

bool RenderTransform::hitTestChildren(HitTestResult& result, Offset position) {
  if (!child()) return false;
  const auto inverse = effectiveTransform().inverted();
  // A matrix that flattens the child, such as a scale of 0, cannot be undone, so nothing is hit.
  if (!inverse) return false;
  return result.withTransform(effectiveTransform(),
                              [&] { return child()->hitTest(result, inverse->transformPoint(position)); });
}

void RenderTransform::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  RenderProxyBox::applyPaintTransform(child, transform);
  transform.multiply(effectiveTransform());
}

RenderFittedBox::RenderFittedBox(BoxFit fit, Alignment alignment, Clip clip, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), fit_(fit), alignment_(alignment), clip_(clip) {}

void RenderFittedBox::setFit(BoxFit f) {
  if (f == fit_) return;
  fit_ = f;
  // The fit helps choose the size in performLayout, while the alignment is read only by
  // childTransform, so setAlignment gets by with a repaint.
  markNeedsLayout();
}
void RenderFittedBox::setAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  markNeedsPaint();
}

void RenderFittedBox::performLayout() {
  if (!child()) {
    setSize(constraints().smallest());
    return;
  }
  // Unbounded constraints let the child take its own size; childTransform does the scaling
  // afterwards.
  child()->layout(BoxConstraints{}, ParentUsesSize::yes);
  const Size cs = child()->size();
  if (fit_ == BoxFit::scaleDown) {
    const Size unscaled = constraints().constrain(cs);
    setSize(constraints().constrainSizeAndAttemptToPreserveAspectRatio(
        cs.width > unscaled.width || cs.height > unscaled.height ? cs : unscaled));
  } else {
    setSize(constraints().constrainSizeAndAttemptToPreserveAspectRatio(cs));
  }
}

Matrix4 RenderFittedBox::childTransform() const {
  // An empty child would lead to a division by zero below, so it gets the identity.
  if (!child() || child()->size().isEmpty()) return Matrix4();
  const Size cs = child()->size();
  const FittedSizes sizes = applyBoxFit(fit_, cs, size());
  const double sx = sizes.destination.width / sizes.source.width;
  const double sy = sizes.destination.height / sizes.source.height;
  const Rect sourceRect = Rect::fromOffsetSize(alignment_.inscribeOffset(cs, sizes.source), sizes.source);
  const Rect destRect = Rect::fromOffsetSize(alignment_.inscribeOffset(size(), sizes.destination), sizes.destination);
  // Read from the last step back: the source corner goes to zero, is scaled, then moves to the
  // destination corner. A 200x100 child contained and centred in 100x100 gets scale 0.5 and
  // destination (0, 25), so its corner (200, 100) lands at (100, 75).
  Matrix4 m = Matrix4::translation(destRect.left, destRect.top);
  m.scale(sx, sy);
  m.translate(-sourceRect.left, -sourceRect.top);
  return m;
}

void RenderFittedBox::paint(PaintingContext& context, Offset offset) {
  if (!child() || size().isEmpty() || child()->size().isEmpty()) return;
  auto draw = [&] {
    context.pushTransform(Matrix4::translation(offset.dx, offset.dy) * childTransform(),
                          [&] { context.paintChild(*child(), {}); });
  };
  const FittedSizes sizes = applyBoxFit(fit_, child()->size(), size());
  // The whole child is painted, not just its source part, so a source smaller than the child also
  // spills out: covering 100x100 with a 200x100 child uses a 100x100 source.
  const bool overflows = sizes.destination.width > size().width || sizes.destination.height > size().height ||
                         sizes.source.width < child()->size().width || sizes.source.height < child()->size().height;
  if (clip_ != Clip::none && overflows)
    context.pushClipRect(paintBounds().shift(offset), draw);
  else
    draw();
}

bool RenderFittedBox::hitTestChildren(HitTestResult& result, Offset position) {
  if (!child() || child()->size().isEmpty()) return false;
  const Matrix4 m = childTransform();
  const auto inverse = m.inverted();
  if (!inverse) return false;
  return result.withTransform(m, [&] { return child()->hitTest(result, inverse->transformPoint(position)); });
}

void RenderFittedBox::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  (void)child;
  transform.multiply(childTransform());
}

}  // namespace quillon
