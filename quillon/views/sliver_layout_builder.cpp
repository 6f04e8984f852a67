/*
 * Lets a callback that receives the sliver constraints run during layout, before the child is laid
 * out, and otherwise passes layout, painting and hit testing through to that child.
 */
#include "quillon/views/sliver_layout_builder.h"

namespace quillon {

// Drops the old child before adopting the new one and returns the old to the caller, who then owns
// it; null just removes.
std::unique_ptr<RenderSliver> RenderSliverLayoutCallback::setChild(std::unique_ptr<RenderSliver> child) {
  auto old = std::move(child_);
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  markNeedsLayout();
  return old;
}

void RenderSliverLayoutCallback::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

void RenderSliverLayoutCallback::performLayout() {
  const SliverConstraints c = constraints();
  // The callback may replace the child, so child_ is tested only afterwards. Without a child the
  // geometry is empty.
  if (callback_) invokeLayoutCallback([&] { callback_(c); });
  if (!child_) {
    setGeometry({});
    return;
  }
  child_->layout(c, ParentUsesSize::yes);
  setGeometry(child_->geometry());
}

void RenderSliverLayoutCallback::paint(PaintingContext& context, Offset offset) {
  if (child_ && child_->geometry().visible) context.paintChild(*child_, offset + paintOffsetOf(*child_));
}

bool RenderSliverLayoutCallback::hitTestChildren(HitTestResult& result, double main, double cross) {
  return child_ && child_->geometry().visible && child_->hitTest(result, main, cross);
}

std::unique_ptr<Element> SliverLayoutBuilder::createElement() const {
  return std::make_unique<SliverLayoutBuilderElement>(self());
}

std::unique_ptr<RenderObject> SliverLayoutBuilder::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverLayoutCallback>();
}

}  // namespace quillon
