/*
 * Lays the child out at its own size and gives this box a size blended between from_ and to_ by
 * the controller. Ticks mark layout, and layout restarts the run when the child's size differs
 * from to_. Layout also records whether the child overflows, which painting and hit testing use
 * for clipping.
 */
#include "quillon/transitions/render_animated_size.h"

#include "quillon/painting/canvas.h"
#include "quillon/transitions/lerp.h"

namespace quillon {

RenderAnimatedSize::RenderAnimatedSize(Scheduler& scheduler, FrameDuration duration, CurveRef curve,
                                       Alignment alignment, Clip clip)
    : controller_(scheduler, duration), curve_(std::move(curve)), alignment_(alignment), clip_(clip) {
  // Starts at the end, before the listener exists, so no layout is requested during construction.
  controller_.setValue(1.0);
  tick_ = controller_.addListener([this] { markNeedsLayout(); });
}

RenderAnimatedSize::~RenderAnimatedSize() = default;

void RenderAnimatedSize::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  markNeedsLayout();
}

void RenderAnimatedSize::setClip(Clip clip) {
  if (clip == clip_) return;
  clip_ = clip;
  markNeedsPaint();
}

void RenderAnimatedSize::detach() {
  // Stops the ticks, which would otherwise go on marking layout on a detached box.
  controller_.stop();
  RenderProxyBox::detach();
}

Size RenderAnimatedSize::animatedSize() const {
  double t = controller_.value();
  // The ends skip the curve, so a finished run lands exactly on to_.
  if (curve_ && t > 0.0 && t < 1.0) t = curve_->transform(t);
  return lerpSize(from_, to_, t);
}

void RenderAnimatedSize::performLayout() {
  if (!child()) {
    // The next child's size is then taken at once, not animated from the old one's.
    started_ = false;
    setSize(constraints().smallest());
    return;
  }
  child()->layout(constraints().loosen(), ParentUsesSize::yes);
  const Size target = child()->size();
  if (!started_) {
    // The first size is taken at once; only later changes animate.
    started_ = true;
    from_ = to_ = target;
  } else if (target != to_) {
    // Must be read before to_ changes. Halfway from width 100 to 200 on a linear curve, a child
    // now 300 wide runs from 150 to 300.
    from_ = animatedSize();
    to_ = target;
    controller_.forward(0.0);
  }
  setSize(constraints().constrain(animatedSize()));
  setChildOffset(*child(), alignment_.inscribeOffset(size(), target));
  overflows_ = target.width > size().width || target.height > size().height;
}

void RenderAnimatedSize::paint(PaintingContext& context, Offset offset) {
  if (!child()) return;
  if (overflows_ && clip_ != Clip::none) {
    // Growing, it shows within the animation what its clip cuts off of its child now (a child
    // that grows at every frame, a reply streaming in, keeps ahead of it by a few frames' growth).
    Canvas& canvas = context.canvas();
    // The outer optional tells whether an area was set here; the inner is the value to put back,
    // which may itself be empty.
    std::optional<std::optional<Rect>> before;
    if (controller_.isAnimating() && to_.height >= from_.height && to_.width >= from_.width) {
      const Rect box = Rect::fromOffsetSize(offset, size());
      const Rect child = Rect::fromOffsetSize(offset + alignment_.inscribeOffset(size(), to_), to_);
      // Covers the child's rows beyond the box: with the box at 0 to 200 and the child at 0 to
      // 300, it is 200 to 300. If nothing sticks out above or below, bottom falls above top and
      // the check below skips it.
      const Rect cut{child.left, child.top < box.top ? child.top : box.bottom, child.right,
                     child.bottom > box.bottom ? child.bottom : box.top};
      if (cut.bottom > cut.top) before = canvas.setComingArea(cut);
    }
    context.pushClipRect(Rect::fromOffsetSize(offset, size()), [&] { RenderProxyBox::paint(context, offset); });
    if (before) canvas.setDeviceComingArea(*before);
    return;
  }
  RenderProxyBox::paint(context, offset);
}

bool RenderAnimatedSize::hitTestChildren(HitTestResult& result, Offset position) {
  // Parts of the child that are clipped away take no hits.
  if (overflows_ && clip_ != Clip::none && !size().contains(position)) return false;
  return RenderProxyBox::hitTestChildren(result, position);
}

}  // namespace quillon
