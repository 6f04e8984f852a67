/*
 * Holds the root of the render tree, sizes its child to the view and draws the frame into an
 * image, in full or only where it changed. Layout works in logical units from the configuration,
 * while images and the last painted area are in physical pixels. paintInto drives a paint from
 * start to end: it picks the area, tells the pipeline owner, clears that area and paints the tree
 * from this object down.
 */
#include "quillon/rendering/render_view.h"

#include <cmath>

#include "quillon/painting/canvas.h"

namespace quillon {

RenderView::RenderView(ViewConfiguration configuration) : configuration_(configuration) {}
RenderView::~RenderView() = default;

void RenderView::setConfiguration(const ViewConfiguration& c) {
  if (c == configuration_) return;
  configuration_ = c;
  markNeedsLayout();
}

std::unique_ptr<RenderBox> RenderView::setChild(std::unique_ptr<RenderBox> child) {
  std::unique_ptr<RenderBox> old = std::move(child_);
  // The old child is dropped before the new one is adopted, and goes back to the caller, who then
  // owns it.
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  return old;
}

void RenderView::performLayout() {
  if (child_) child_->layout(BoxConstraints::tight(size()));
}

void RenderView::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

void RenderView::paint(PaintingContext& context, Offset offset) {
  if (child_) context.paintChild(*child_, offset);
}

void RenderView::paintInto(Image& target, bool holdsLastFrame) {
  const Rect frame = Rect::fromLTWH(0, 0, target.width(), target.height());
  // Nothing was marked since the picture held was painted: it is still the frame.
  if (holdsLastFrame && owner() && !owner()->needsPaint()) {
    lastPaintedArea_ = {};
    return;
  }
  std::optional<Rect> area;
  if (PipelineOwner* pipeline = owner()) {
    // Without the last frame in the image there is nothing to keep, so area stays empty and
    // everything is painted. The area is asked for before the marks are cleared below.
    if (holdsLastFrame) area = pipeline->repaintArea();
    pipeline->beginPaint(area.has_value());
    // Marks made while this paint runs (a failure latched) are for the next frame, and ask for it.
    pipeline->clearNeedsPaint();
  }
  Canvas canvas(target, configuration_.devicePixelRatio);
  canvas.setPaintsFrame({});
  if (area) {
    lastPaintedArea_ = area->intersect(frame);
    if (lastPaintedArea_.isEmpty()) lastPaintedArea_ = {};
    const double ratio = configuration_.devicePixelRatio;
    // Whole pixels, without smoothing at the edges: what lies outside stays exactly as it was.
    canvas.clipRect(Rect{lastPaintedArea_.left / ratio, lastPaintedArea_.top / ratio,
                         lastPaintedArea_.right / ratio, lastPaintedArea_.bottom / ratio},
                    ClipOp::intersect, ClipAntiAlias::hardEdge);
    canvas.drawColor(colors::transparent, BlendMode::clear);
  } else {
    lastPaintedArea_ = frame;
    target.fill(colors::transparent);
  }
  // An area wholly outside the frame paints nothing, but endPaint still has to match beginPaint.
  if (!lastPaintedArea_.isEmpty()) {
    PaintingContext context(canvas);
    context.paintChild(*this, {});
  }
  if (PipelineOwner* pipeline = owner()) pipeline->endPaint();
}

Image RenderView::compositeFrame() {
  Image image = Image::create(int(std::lround(configuration_.physicalSize.width)),
                              int(std::lround(configuration_.physicalSize.height)));
  paintInto(image);
  return image;
}

bool RenderView::hitTest(HitTestResult& result, Offset position) {
  if (child_) child_->hitTest(result, position);
  // The view is added after its child, so deeper targets come first, and it counts as hit at any
  // position.
  result.add(this);
  return true;
}

}  // namespace quillon
