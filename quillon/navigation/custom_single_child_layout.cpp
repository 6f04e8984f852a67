/*
 * Lets a delegate size a box, then constrain and place its child.
 */
#include "quillon/navigation/custom_single_child_layout.h"

namespace quillon {

void RenderCustomSingleChildLayoutBox::setDelegate(std::shared_ptr<const SingleChildLayoutDelegate> delegate) {
  if (delegate == delegate_) return;
  // Types are compared before shouldRelayout, so a delegate can cast the old one to its own type.
  const bool relayout = !delegate_ || !delegate || typeid(*delegate) != typeid(*delegate_) || delegate->shouldRelayout(*delegate_);
  delegate_ = std::move(delegate);
  if (relayout) markNeedsLayout();
}

void RenderCustomSingleChildLayoutBox::performLayout() {
  // The box's size comes first: the child's constraints and position derive from it.
  setSize(constraints().constrain(delegate_->getSize(constraints())));
  if (!child()) return;
  child()->layout(delegate_->getConstraintsForChild(BoxConstraints::tight(size())), ParentUsesSize::yes);
  setChildOffset(*child(), delegate_->getPositionForChild(size(), child()->size()));
}

}  // namespace quillon
