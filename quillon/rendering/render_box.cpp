/*
 * Implements the shared layout, hit testing, coordinate conversion and child ownership of boxes. A
 * parent passes constraints down through layout, reads the child's size, and keeps the child's
 * position in the child's own parent data, which painting, hit testing and baselines all read
 * back. The single-child box forwards most questions to its child, while the container keeps an
 * ordered list whose order is also the paint order used by defaultPaint. Both own their children
 * through unique_ptr and pair each change of ownership with adoptChild or dropChild.
 */
#include "quillon/rendering/render_box.h"

#include <algorithm>

namespace quillon {

void RenderBox::layout(const BoxConstraints& c, ParentUsesSize parentUsesSize) {
  // Compared before the old constraints are overwritten. The flag makes a first layout count as
  // changed even when the constraints equal the default ones, as an unbounded first layout does.
  const bool changed = !hasConstraints_ || !(c == constraints_);
  constraints_ = c;
  hasConstraints_ = true;
  layoutImpl(parentUsesSize == ParentUsesSize::yes, changed, c.isTight());
}

bool RenderBox::hitTest(HitTestResult& result, Offset position) {
  if (!Size(size_).contains(position)) return false;
  // Children are asked first and each hit box adds itself on the way back, so the deepest box is
  // added before its ancestors. When a child is hit, hitTestSelf is not called.
  if (hitTestChildren(result, position) || hitTestSelf(position)) {
    result.add(this);
    return true;
  }
  return false;
}

bool RenderBox::hitTestChild(HitTestResult& result, RenderBox& child, Offset position) {
  const Offset o = childOffset(child);
  if (o == Offset()) return child.hitTest(result, position);
  // The position is moved into the child's coordinates: with the child at (10, 5), a point at (30,
  // 20) is tested at (20, 15). The matching translation is in force while the child adds its
  // entries.
  return result.withTransform(Matrix4::translation(o.dx, o.dy), [&] { return child.hitTest(result, position - o); });
}

Offset RenderBox::localToGlobal(Offset point, const RenderObject* ancestor) const {
  return getTransformTo(ancestor).transformPoint(point);
}

Offset RenderBox::globalToLocal(Offset point, const RenderObject* ancestor) const {
  const auto inverse = getTransformTo(ancestor).inverted();
  // A transform that cannot be inverted, such as a scale to zero, gives the origin, which a caller
  // cannot tell from a real hit on the origin.
  return inverse ? inverse->transformPoint(point) : Offset();
}

void RenderBox::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  if (auto* data = dynamic_cast<const BoxParentData*>(child.parentData()))
    transform.translate(data->offset.dx, data->offset.dy);
}

Offset RenderBox::childOffset(const RenderBox& child) {
  auto* data = dynamic_cast<const BoxParentData*>(child.parentData());
  return data ? data->offset : Offset();
}

// Does nothing when the child carries no BoxParentData; childOffset then reports a zero offset.
void RenderBox::setChildOffset(RenderBox& child, Offset offset) {
  if (auto* data = dynamic_cast<BoxParentData*>(child.parentData())) data->offset = offset;
}

void RenderBox::setupParentData(RenderObject& child) {
  // Data of this type or a type derived from it is kept, along with its offset. The cast below is
  // unchecked, so the child must be a RenderBox.
  if (!dynamic_cast<BoxParentData*>(child.parentData())) {
    static_cast<RenderBox&>(child).setParentData(std::make_unique<BoxParentData>());
  }
}

RenderProxyBox::RenderProxyBox(std::unique_ptr<RenderBox> child) { setChild(std::move(child)); }

RenderProxyBox::~RenderProxyBox() = default;

// The old child is dropped while `old` still keeps it alive, and ownership then passes to the
// caller, so ignoring the result destroys it. A null child empties the box.
std::unique_ptr<RenderBox> RenderProxyBox::setChild(std::unique_ptr<RenderBox> child) {
  std::unique_ptr<RenderBox> old = std::move(child_);
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  markNeedsLayout();
  return old;
}

void RenderProxyBox::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

void RenderProxyBox::performLayout() {
  if (child_) {
    child_->layout(constraints(), ParentUsesSize::yes);
    // The child's size is constrained again because setSize replaces non-finite extents but does
    // not clamp to the maximum.
    setSize(constraints().constrain(child_->size()));
  } else {
    setSize(constraints().smallest());
  }
}

void RenderProxyBox::paint(PaintingContext& context, Offset offset) {
  if (child_) context.paintChild(*child_, offset + childOffset(*child_));
}

bool RenderProxyBox::hitTestChildren(HitTestResult& result, Offset position) {
  return child_ && hitTestChild(result, *child_, position);
}

// The four intrinsic sizes are the child's own, or 0 without a child.
double RenderProxyBox::computeMinIntrinsicWidth(double h) const { return child_ ? child_->getMinIntrinsicWidth(h) : 0; }
double RenderProxyBox::computeMaxIntrinsicWidth(double h) const { return child_ ? child_->getMaxIntrinsicWidth(h) : 0; }
double RenderProxyBox::computeMinIntrinsicHeight(double w) const { return child_ ? child_->getMinIntrinsicHeight(w) : 0; }
double RenderProxyBox::computeMaxIntrinsicHeight(double w) const { return child_ ? child_->getMaxIntrinsicHeight(w) : 0; }

std::optional<double> RenderProxyBox::computeDistanceToActualBaseline(TextBaseline b) const {
  if (!child_) return std::nullopt;
  auto d = child_->getDistanceToBaseline(b);
  // Converts from the child's top to this box's top: a baseline at 12 in a child placed 8 down is
  // reported as 20.
  if (d) *d += childOffset(*child_).dy;
  return d;
}

RenderContainerBox::~RenderContainerBox() = default;

void RenderContainerBox::setupParentData(RenderObject& child) {
  // The two hooks must agree: if a subclass creates data that its own type check rejects, the data
  // is replaced each time this runs and any stored offset goes with it.
  if (!hasParentDataOfRightType(child.parentData())) static_cast<RenderBox&>(child).setParentData(createParentData());
}

RenderBox& RenderContainerBox::insert(std::unique_ptr<RenderBox> child, int index) {
  // Taken before the pointer is moved into the list, so it can still be adopted and returned. The
  // child must not be null.
  RenderBox& ref = *child;
  if (index < 0 || index > int(children_.size())) index = int(children_.size());
  children_.insert(children_.begin() + index, std::move(child));
  adoptChild(ref);
  return ref;
}

std::unique_ptr<RenderBox> RenderContainerBox::remove(RenderBox& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the child. A box that is not in the
  // list gives null and changes nothing.
  std::unique_ptr<RenderBox> out = std::move(*it);
  children_.erase(it);
  dropChild(*out);
  return out;
}

void RenderContainerBox::setChildOrder(const std::vector<RenderBox*>& order) {
  bool same = order.size() == children_.size();
  for (size_t i = 0; same && i < order.size(); ++i) same = children_[i].get() == order[i];
  // An unchanged order asks for no new layout.
  if (same) return;
  std::vector<std::unique_ptr<RenderBox>> sorted;
  for (RenderBox* want : order) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == want; });
    if (it != children_.end()) sorted.push_back(std::move(*it));
  }
  // Entries already taken are null by now. Children that `order` left out follow in their old
  // relative order, so none is destroyed: A, B, C with the order C, A becomes C, A, B.
  for (auto& rest : children_)
    if (rest) sorted.push_back(std::move(rest));
  children_ = std::move(sorted);
  markNeedsLayout();
}

void RenderContainerBox::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  for (const auto& c : children_) visitor(*c);
}

void RenderContainerBox::defaultPaint(PaintingContext& context, Offset offset) {
  for (const auto& c : children_) context.paintChild(*c, offset + childOffset(*c));
}

bool RenderContainerBox::defaultHitTestChildren(HitTestResult& result, Offset position) {
  // Stops at the first hit, so siblings underneath are not added to the result.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (hitTestChild(result, **it, position)) return true;
  return false;
}

// Goes by list order, not position: with baselines at 30 and then 20 this gives 30, while the
// highest-baseline variant below gives 20. Children without a baseline are skipped in both.
std::optional<double> RenderContainerBox::defaultComputeDistanceToFirstActualBaseline(TextBaseline b) const {
  for (const auto& c : children_) {
    if (auto d = c->getDistanceToBaseline(b)) return *d + childOffset(*c).dy;
  }
  return std::nullopt;
}

std::optional<double> RenderContainerBox::defaultComputeDistanceToHighestActualBaseline(TextBaseline b) const {
  std::optional<double> best;
  for (const auto& c : children_) {
    if (auto d = c->getDistanceToBaseline(b)) {
      const double v = *d + childOffset(*c).dy;
      best = best ? std::min(*best, v) : v;
    }
  }
  return best;
}

}  // namespace quillon
