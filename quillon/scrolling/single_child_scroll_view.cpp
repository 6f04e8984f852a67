/*
 * Shows one child through a window and scrolls it by changing the child's offset, without a new
 * layout. SingleChildScrollView builds a Scrollable, whose builder hands its ScrollPosition to a
 * SingleChildViewport as the viewport offset. Layout measures the child and reports the viewport
 * length and scroll range to that offset. Between attach and detach, a change of the offset calls
 * back here, which places the child again and repaints.
 */
#include "quillon/scrolling/single_child_scroll_view.h"

#include <algorithm>

#include "quillon/views/layout_views.h"

namespace quillon {

RenderSingleChildViewport::RenderSingleChildViewport(Axis axis, std::shared_ptr<ViewportOffset> offset, Clip clip)
    : axis_(axis), offset_(std::move(offset)), clip_(clip) {}

RenderSingleChildViewport::~RenderSingleChildViewport() = default;

void RenderSingleChildViewport::setAxis(Axis axis) {
  if (axis == axis_) return;
  axis_ = axis;
  markNeedsLayout();
}

// Subscribes to the new offset only if the old one was being listened to; before attach there is
// no subscription, and attach will make it. The old subscription ends first, while the offset it
// belongs to is still held.
void RenderSingleChildViewport::setOffset(std::shared_ptr<ViewportOffset> offset) {
  if (offset == offset_) return;
  const bool listening = listener_.active();
  listener_.reset();
  offset_ = std::move(offset);
  if (listening)
    listener_ = offset_->addListener([this] {
      placeChild();
      markNeedsPaint();
    });
  // The new offset has not yet been told the viewport length and scroll range, which performLayout
  // reports.
  markNeedsLayout();
}

void RenderSingleChildViewport::setClipBehavior(Clip clip) {
  if (clip == clip_) return;
  clip_ = clip;
  markNeedsPaint();
}

void RenderSingleChildViewport::attach(PipelineOwner& owner) {
  RenderProxyBox::attach(owner);
  listener_ = offset_->addListener([this] {
    placeChild();
    markNeedsPaint();
  });
}

void RenderSingleChildViewport::detach() {
  // The callback captures this object, so it must not outlive the attachment.
  listener_.reset();
  RenderProxyBox::detach();
}

// Measures the child first, then tells the offset how far it can go: a child 1000 long in a
// viewport of 600 gives the range 0 to 400, and a child that fits gives 0 to 0. The child is
// placed last, from the pixels the offset holds after it has taken in the new dimensions.
void RenderSingleChildViewport::performLayout() {
  const BoxConstraints& c = constraints();
  if (!child()) {
    setSize(c.smallest());
    offset_->applyViewportDimension(0);
    offset_->applyContentDimensions(0, 0);
    return;
  }
  // The child is as long as it likes along the axis.
  const BoxConstraints childConstraints = axis_ == Axis::vertical ? BoxConstraints{c.minWidth, c.maxWidth, 0, kInfinity}
                                                                  : BoxConstraints{0, kInfinity, c.minHeight, c.maxHeight};
  child()->layout(childConstraints, ParentUsesSize::yes);
  // A child shorter than the greatest allowed length makes the viewport shrink to it, down to the
  // minimum of the constraints.
  setSize(c.constrain(child()->size()));
  const double viewportExtent = axis_ == Axis::vertical ? size().height : size().width;
  const double childExtent = axis_ == Axis::vertical ? child()->size().height : child()->size().width;
  offset_->applyViewportDimension(viewportExtent);
  offset_->applyContentDimensions(0, std::max(0.0, childExtent - viewportExtent));
  placeChild();
}

void RenderSingleChildViewport::setReverse(bool reverse) {
  if (reverse == reverse_) return;
  reverse_ = reverse;
  markNeedsLayout();
}

// Called by layout and by the offset's listener, so a scroll relies on the sizes from the last
// layout.
void RenderSingleChildViewport::placeChild() {
  if (!child()) return;
  const double pixels = offset_->pixels();
  double main = -pixels;
  // Reversed, offset 0 shows the child's end at the viewport's end.
  if (reverse_) {
    const double viewportExtent = axis_ == Axis::vertical ? size().height : size().width;
    const double childExtent = axis_ == Axis::vertical ? child()->size().height : child()->size().width;
    // With a viewport of 600 and a child of 1000, offset 0 places the child at -400, so its end
    // shows, and offset 400 places it at 0, so its start shows.
    main = viewportExtent - childExtent + pixels;
  }
  setChildOffset(*child(), axis_ == Axis::vertical ? Offset{0, main} : Offset{main, 0});
}

void RenderSingleChildViewport::paint(PaintingContext& context, Offset offset) {
  if (!child()) return;
  const Offset childAt = offset + childOffset(*child());
  const Size childSize = child()->size();
  // The clip is pushed only when the child sticks out on some side; a child that fits is painted
  // directly.
  const bool overflows = childAt.dx < offset.dx || childAt.dy < offset.dy ||
                         childAt.dx + childSize.width > offset.dx + size().width ||
                         childAt.dy + childSize.height > offset.dy + size().height;
  if (overflows && clip_ != Clip::none)
    context.pushClipRect(paintBounds().shift(offset), [&] { context.paintChild(*child(), childAt); });
  else
    context.paintChild(*child(), childAt);
}

std::unique_ptr<RenderObject> SingleChildViewport::createRenderObject(BuildContext&) const {
  auto r = std::make_unique<RenderSingleChildViewport>(axis, offset, clipBehavior);
  r->setReverse(reverse);
  return r;
}

// The setters return early on an equal value, so an update that changes nothing causes neither
// layout nor paint.
void SingleChildViewport::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  auto& r = static_cast<RenderSingleChildViewport&>(renderObject);
  r.setAxis(axis);
  r.setOffset(offset);
  r.setClipBehavior(clipBehavior);
  r.setReverse(reverse);
}

ViewRef SingleChildScrollView::build(BuildContext&) const {
  const Axis axis = scrollDirection;
  // The padding goes inside the scrolled content, so it moves with the child and adds to the
  // scroll range.
  const ViewRef content = padding ? makeView<Padding>(*padding, child) : child;
  const Clip clip = clipBehavior;
  const bool reversed = reverse;
  // The builder captures copies rather than this view, so it does not depend on how long the view
  // lives.
  auto scrollable = std::make_shared<Scrollable>(
      [axis, content, clip, reversed](BuildContext&, const std::shared_ptr<ScrollPosition>& p) {
        auto viewport = std::make_shared<SingleChildViewport>(axis, p, content);
        viewport->clipBehavior = clip;
        viewport->reverse = reversed;
        return viewport;
      });
  if (axis == Axis::vertical)
    scrollable->axisDirection = reverse ? AxisDirection::up : AxisDirection::down;
  else
    scrollable->axisDirection = reverse ? AxisDirection::left : AxisDirection::right;
  scrollable->dismissKeyboardOnDrag = dismissKeyboardOnDrag;
  scrollable->controller = controller;
  scrollable->physics = physics;
  return scrollable;
}

}  // namespace quillon
