/*
 * Keeps an owned, ordered list of child slivers and lays them out either end to end along the
 * scroll axis or side by side across it. The base part handles ownership, painting and hit
 * testing, reading the paint offsets and geometry that a subclass's layout has stored. Each layout
 * adapts the incoming constraints per child, then folds the children's geometries into one for the
 * group. A scroll offset correction from a child ends the pass early and is handed up alone.
 */
#include "quillon/slivers/render_sliver_group.h"

#include <algorithm>
#include <cmath>

namespace quillon {
RenderSliverGroup::~RenderSliverGroup() = default;

RenderSliver& RenderSliverGroup::insert(std::unique_ptr<RenderSliver> child, int index) {
  RenderSliver& ref = *child;
  // A negative index, such as the default -1, or one past the end appends.
  if (index < 0 || index > int(children_.size())) index = int(children_.size());
  children_.insert(children_.begin() + index, std::move(child));
  adoptChild(ref);
  markNeedsLayout();
  return ref;
}

std::unique_ptr<RenderSliver> RenderSliverGroup::remove(RenderSliver& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<RenderSliver> out = std::move(*it);
  children_.erase(it);
  // The local pointer still owns the child here, so it is alive while being detached.
  dropChild(*out);
  markNeedsLayout();
  return out;
}

void RenderSliverGroup::acceptChild(std::unique_ptr<RenderObject>& child, int slot) {
  auto* sliver = dynamic_cast<RenderSliver*>(child.get());
  if (!sliver) return;
  // Ownership moves once the cast has succeeded; for another kind of object the caller's pointer
  // is left untouched.
  child.release();
  insert(std::unique_ptr<RenderSliver>(sliver), slot);
}

std::unique_ptr<RenderObject> RenderSliverGroup::releaseChild(RenderObject& child) {
  auto* sliver = dynamic_cast<RenderSliver*>(&child);
  return sliver ? remove(*sliver) : nullptr;
}

// Rearranges without adopting or dropping. Wanted objects that are not children are skipped, and
// children the order does not mention go to the end in their old sequence: A, B, C with the order
// C, A become C, A, B. An unchanged order requests no layout.
void RenderSliverGroup::orderChildren(const std::vector<RenderObject*>& order) {
  bool same = order.size() == children_.size();
  for (size_t i = 0; same && i < order.size(); ++i) same = children_[i].get() == order[i];
  if (same) return;
  std::vector<std::unique_ptr<RenderSliver>> sorted;
  for (RenderObject* want : order) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == want; });
    if (it != children_.end()) sorted.push_back(std::move(*it));
  }
  // Entries moved out above are null by now; the rest must be carried over, or the assignment
  // below would destroy them.
  for (auto& rest : children_)
    if (rest) sorted.push_back(std::move(rest));
  children_ = std::move(sorted);
  markNeedsLayout();
}

void RenderSliverGroup::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  for (const auto& c : children_) visitor(*c);
}

void RenderSliverGroup::paint(PaintingContext& context, Offset offset) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if ((*it)->geometry().visible) context.paintChild(**it, offset + paintOffsetOf(**it));
}

bool RenderSliverGroup::hitTestChildren(HitTestResult& result, double main, double cross) {
  const Axis axis = constraints().axis();
  // First to last, the reverse of painting, so where children overlap the one on top gets the hit
  // first.
  for (const auto& child : children_) {
    if (!child->geometry().visible) continue;
    const Offset o = paintOffsetOf(*child);
    const double m = main - (axis == Axis::vertical ? o.dy : o.dx);
    const double x = cross - (axis == Axis::vertical ? o.dx : o.dy);
    if (result.withTransform(Matrix4::translation(o.dx, o.dy), [&] { return child->hitTest(result, m, x); }))
      return true;
  }
  return false;
}

void RenderSliverMainAxisGroup::performLayout() {
  const SliverConstraints& c = constraints();
  double offset = 0;  // scroll extent of the children laid out so far
  double maxPaint = 0;
  double paintedEnd = 0;  // the furthest painted edge, from the group's painted leading edge
  bool overflow = false;
  for (const auto& child : children()) {
    const double beforePaint = calculatePaintOffset(0, offset);
    SliverConstraints inner = c;
    // The child sees the scroll beyond its predecessors: at 300 scrolled with 200 before it, its
    // own offset is 100; with 400 before it, 0.
    inner.scrollOffset = std::max(0.0, c.scrollOffset - offset);
    inner.cacheOrigin = std::min(0.0, c.cacheOrigin + offset);
    inner.precedingScrollExtent = c.precedingScrollExtent + offset;
    inner.remainingPaintExtent = std::max(0.0, c.remainingPaintExtent - beforePaint);
    inner.remainingCacheExtent = std::max(0.0, c.remainingCacheExtent - calculateCacheOffset(0, offset));
    inner.overlap = std::max(0.0, c.overlap - beforePaint);
    child->layout(inner, ParentUsesSize::yes);
    const SliverGeometry& g = child->geometry();
    // The scroll offset has to change first, so the children after this one are not laid out in
    // this pass.
    if (g.scrollOffsetCorrection != 0) {
      SliverGeometry corrected;
      corrected.scrollOffsetCorrection = g.scrollOffsetCorrection;
      setGeometry(corrected);
      return;
    }
    setPaintOffset(*child, alongAxis(c.axis(), beforePaint + g.paintOrigin, 0));
    // A pinned child can paint on after its scroll extent has passed, so the furthest painted edge
    // is tracked apart from the scroll sum. Without it the group would report too little paint and
    // might count as invisible.
    paintedEnd = std::max(paintedEnd, beforePaint + g.paintOrigin + g.paintExtent);
    offset += g.scrollExtent;
    maxPaint += g.maxPaintExtent;
    overflow = overflow || g.hasVisualOverflow;
  }
  SliverGeometry g;
  g.scrollExtent = offset;
  g.paintExtent = std::min(std::max(calculatePaintOffset(0, offset), paintedEnd), c.remainingPaintExtent);
  g.layoutExtent = std::min(calculatePaintOffset(0, offset), g.paintExtent);
  g.maxPaintExtent = maxPaint;
  g.hitTestExtent = g.paintExtent;
  g.cacheExtent = calculateCacheOffset(0, offset);
  g.visible = g.paintExtent > 0;
  g.hasVisualOverflow = overflow || offset > c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
}

void RenderSliverCrossAxisGroup::setShares(std::vector<SliverCrossAxisShare> shares) {
  if (shares == shares_) return;
  shares_ = std::move(shares);
  markNeedsLayout();
}

SliverCrossAxisShare RenderSliverCrossAxisGroup::shareOf(size_t index) const {
  return index < shares_.size() ? shares_[index] : SliverCrossAxisShare{};
}

void RenderSliverCrossAxisGroup::performLayout() {
  const SliverConstraints& c = constraints();
  const size_t n = children().size();
  extents_.assign(n, 0.0);
  double fixed = 0;
  int totalFlex = 0;
  for (size_t i = 0; i < n; ++i) {
    const SliverCrossAxisShare share = shareOf(i);
    if (share.flex > 0) {
      totalFlex += share.flex;
    } else {
      // An infinite or not-a-number limit means no limit of its own, so the child may take all
      // that is left; a negative one gives 0.
      const double limit = std::isfinite(share.maxExtent) ? std::max(0.0, share.maxExtent) : c.crossAxisExtent;
      // Fixed children are served in order: at 300 across, limits of 200 and 150 give 200 and 100.
      extents_[i] = std::min(limit, std::max(0.0, c.crossAxisExtent - fixed));
      fixed += extents_[i];
    }
  }
  // Needs the full fixed sum, hence the separate pass. With 400 across, 100 fixed and flex 1 and
  // 2, one unit is 100 and the two get 100 and 200.
  const double perFlex = totalFlex > 0 ? std::max(0.0, c.crossAxisExtent - fixed) / totalFlex : 0.0;
  for (size_t i = 0; i < n; ++i)
    if (shareOf(i).flex > 0) extents_[i] = perFlex * shareOf(i).flex;

  SliverGeometry g;
  double cross = 0;
  for (size_t i = 0; i < n; ++i) {
    RenderSliver& child = *children()[i];
    SliverConstraints inner = c;
    inner.crossAxisExtent = extents_[i];
    child.layout(inner, ParentUsesSize::yes);
    const SliverGeometry& cg = child.geometry();
    if (cg.scrollOffsetCorrection != 0) {
      SliverGeometry corrected;
      corrected.scrollOffsetCorrection = cg.scrollOffsetCorrection;
      setGeometry(corrected);
      return;
    }
    setPaintOffset(child, alongAxis(c.axis(), cg.paintOrigin, cross));
    cross += extents_[i];
    // Side by side, the longest child decides how far the group scrolls; shorter ones end earlier.
    g.scrollExtent = std::max(g.scrollExtent, cg.scrollExtent);
    g.paintExtent = std::max(g.paintExtent, cg.paintExtent);
    g.layoutExtent = std::max(g.layoutExtent, cg.layoutExtent);
    g.maxPaintExtent = std::max(g.maxPaintExtent, cg.maxPaintExtent);
    g.hitTestExtent = std::max(g.hitTestExtent, cg.hitTestExtent);
    g.cacheExtent = std::max(g.cacheExtent, cg.cacheExtent);
    g.hasVisualOverflow = g.hasVisualOverflow || cg.hasVisualOverflow;
  }
  g.paintExtent = std::min(g.paintExtent, c.remainingPaintExtent);
  g.layoutExtent = std::min(g.layoutExtent, g.paintExtent);
  g.visible = g.paintExtent > 0;
  setGeometry(g);
}

}  // namespace quillon
