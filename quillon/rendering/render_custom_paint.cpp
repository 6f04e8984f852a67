/*
 * Paints with one painter behind the child and another in front of it, and repaints when either
 * painter is replaced or signals a change. Attaching subscribes to the painters' repaint
 * notifications, which end up in repaintFor. Each paint records the frame area it covered and the
 * paint count, and repaintFor uses these to limit the repaint to that area when it can.
 */
#include "quillon/rendering/render_custom_paint.h"

#include "quillon/painting/canvas.h"

namespace quillon {

RenderCustomPaint::RenderCustomPaint(std::shared_ptr<CustomPainter> painter,
                                     std::shared_ptr<CustomPainter> foregroundPainter, Size preferredSize,
                                     std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)),
      painter_(std::move(painter)),
      foregroundPainter_(std::move(foregroundPainter)),
      preferredSize_(preferredSize) {}

void RenderCustomPaint::setPainter(std::shared_ptr<CustomPainter> painter) {
  if (painter == painter_) return;
  // Decided before the old painter is released, since shouldRepaint reads it. The type check comes
  // first, so shouldRepaint is only handed a painter of its own type.
  const bool repaint = !painter || !painter_ || typeid(*painter) != typeid(*painter_) || painter->shouldRepaint(*painter_);
  painter_ = std::move(painter);
  // Needed even without a repaint, as the subscription still belongs to the old painter.
  if (attached()) listen();
  if (repaint) markNeedsPaint();
}

void RenderCustomPaint::setForegroundPainter(std::shared_ptr<CustomPainter> painter) {
  if (painter == foregroundPainter_) return;
  const bool repaint = !painter || !foregroundPainter_ || typeid(*painter) != typeid(*foregroundPainter_) ||
                       painter->shouldRepaint(*foregroundPainter_);
  foregroundPainter_ = std::move(painter);
  if (attached()) listen();
  if (repaint) markNeedsPaint();
}

void RenderCustomPaint::setPreferredSize(Size s) {
  if (s == preferredSize_) return;
  preferredSize_ = s;
  markNeedsLayout();
}

void RenderCustomPaint::listen() {
  // Old subscriptions go first, so attaching again or swapping one painter does not leave two for
  // the same painter.
  painterListener_.reset();
  foregroundListener_.reset();
  if (painter_ && painter_->repaint())
    painterListener_ = painter_->repaint()->addListener([this] { repaintFor(*painter_); });
  if (foregroundPainter_ && foregroundPainter_->repaint())
    foregroundListener_ = foregroundPainter_->repaint()->addListener([this] { repaintFor(*foregroundPainter_); });
}

void RenderCustomPaint::repaintFor(const CustomPainter& painter) {
  // The box still shows where it did only while no paint has happened since without painting it.
  const bool shownWhereItWas = owner() && paintedFrameArea_ && paintedIn_ == owner()->paintsBegun();
  // A painter that may draw outside its box, or a box whose recorded area is out of date, needs
  // the full repaint below.
  if (painter.paintsInsideSize() && shownWhereItWas) return markNeedsPaintWithin(*paintedFrameArea_);
  markNeedsPaint();
}

void RenderCustomPaint::attach(PipelineOwner& owner) {
  RenderProxyBox::attach(owner);
  listen();
}

// Out of the tree it keeps listening: a painter that changes while its box is put aside (a lazy
// list's row that left the view) marks it, so that it paints again when it comes back instead of
// showing the picture kept of it.
void RenderCustomPaint::detach() {
  RenderProxyBox::detach();
}

void RenderCustomPaint::performLayout() {
  // The preferred size counts only without a child; otherwise the child decides the size.
  if (child()) return RenderProxyBox::performLayout();
  setSize(constraints().constrain(preferredSize_));
}

void RenderCustomPaint::paint(PaintingContext& context, Offset offset) {
  auto draw = [&](CustomPainter& p) {
    Canvas& canvas = context.canvas();
    // Each painter gets its own save and restore, so its translation and canvas state do not reach
    // the child or the other painter.
    canvas.save();
    canvas.translate(offset.dx, offset.dy);
    p.paint(canvas, size());
    canvas.restore();
  };
  if (painter_) draw(*painter_);
  RenderProxyBox::paint(context, offset);
  if (foregroundPainter_) draw(*foregroundPainter_);
  paintedFrameArea_ = context.canvas().frameAreaOf(Rect::fromOffsetSize(offset, size()));
  paintedIn_ = owner() ? owner()->paintsBegun() : -1;
}

bool RenderCustomPaint::hitTestSelf(Offset position) {
  if (!painter_) return false;
  // A background painter with no opinion counts as hit, whereas a foreground painter with no
  // opinion lets the test go on to the child.
  return painter_->hitTest(position).value_or(true);
}

bool RenderCustomPaint::hitTestChildren(HitTestResult& result, Offset position) {
  // The foreground lies over the child, so a hit here ends the search before the child is asked;
  // hitTest then adds this box.
  if (foregroundPainter_ && foregroundPainter_->hitTest(position).value_or(false)) return true;
  return RenderProxyBox::hitTestChildren(result, position);
}

}  // namespace quillon
