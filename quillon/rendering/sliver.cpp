/*
 * Implements scrolling content made of slivers, pieces that are told how far they are scrolled and
 * how much room is left and answer with a geometry. The viewport reads its shared offset, lays the
 * slivers out in order, places each from the extents of those before it, and reports the content
 * size back to the offset, repeating the pass if the offset changes. Child positions live in the
 * children's parent data, which painting, hit testing and applyPaintTransform read. Layout
 * therefore has to run before those, and a changed offset asks for a new layout while the viewport
 * is attached.
 */
#include "quillon/rendering/sliver.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/canvas.h"

namespace quillon {
// The cross axis is tight, so a box child fills the width of a vertical list, and only the
// scrolling axis is left to the given range.
BoxConstraints SliverConstraints::asBoxConstraints(double minExtent, double maxExtent) const {
  if (axis() == Axis::vertical) return {crossAxisExtent, crossAxisExtent, minExtent, maxExtent};
  return {minExtent, maxExtent, crossAxisExtent, crossAxisExtent};
}

void RenderSliver::layout(const SliverConstraints& c, ParentUsesSize parentUsesSize) {
  // Compared before the new constraints are stored, and the first layout always counts as changed.
  const bool changed = !hasConstraints_ || !(c == constraints_);
  constraints_ = c;
  hasConstraints_ = true;
  layoutImpl(parentUsesSize == ParentUsesSize::yes, changed, false);
  // Runs after layout because it needs the final paint extent and child sizes. It starts from
  // leadingOffset each time, so repeating it without a new performLayout gives the same result and
  // does not flip the children back.
  if (axisDirectionIsReversed(c.axisDirection)) mirrorChildrenAlongAxis();
}

void RenderSliver::mirrorChildrenAlongAxis() {
  const bool vertical = constraints_.axis() == Axis::vertical;
  const double extent = geometry_.paintExtent;
  visitChildren([&](RenderObject& child) {
    auto* d = dynamic_cast<SliverPhysicalParentData*>(child.parentData());
    if (!d) return;
    double childExtent = 0;
    if (auto* box = dynamic_cast<RenderBox*>(&child))
      childExtent = box->hasSize() ? (vertical ? box->size().height : box->size().width) : 0;
    else if (auto* sliver = dynamic_cast<RenderSliver*>(&child))
      childExtent = sliver->geometry().paintExtent;
    const Offset lead = d->leadingOffset;
    // Measures from the far edge instead: with a paint extent of 300, a child of 50 whose leading
    // offset is 20 is placed at 300 - 20 - 50 = 230.
    d->paintOffset = vertical ? Offset{lead.dx, extent - lead.dy - childExtent} : Offset{extent - lead.dx - childExtent, lead.dy};
  });
}

// Gives the length of the range from..to, in the sliver's own scroll coordinates, that falls
// inside the visible window. With scrollOffset 100 and 300 left to paint, the window is 100 to
// 400, so the range 0 to 250 shows 150. A range wholly outside gives 0.
double RenderSliver::calculatePaintOffset(double from, double to) const {
  const double a = constraints_.scrollOffset;
  const double b = constraints_.scrollOffset + constraints_.remainingPaintExtent;
  return std::clamp(std::clamp(to, a, b) - std::clamp(from, a, b), 0.0, constraints_.remainingPaintExtent);
}

double RenderSliver::calculateCacheOffset(double from, double to) const {
  const double a = constraints_.scrollOffset + constraints_.cacheOrigin;
  const double b = constraints_.scrollOffset + constraints_.remainingCacheExtent;
  return std::clamp(std::clamp(to, a, b) - std::clamp(from, a, b), 0.0, constraints_.remainingCacheExtent);
}

bool RenderSliver::hitTest(HitTestResult& result, double main, double cross) {
  // The far edges are excluded, so a point on the border between two slivers belongs to just one
  // of them. A sliver joins the result only when one of its children is hit, and after that child.
  if (main >= 0 && main < geometry_.hitTestExtent && cross >= 0 && cross < constraints_.crossAxisExtent) {
    if (hitTestChildren(result, main, cross)) {
      result.add(this);
      return true;
    }
  }
  return false;
}

void RenderSliver::setupParentData(RenderObject& child) {
  // Existing data of the right type is kept, along with the offsets in it.
  if (!dynamic_cast<SliverPhysicalParentData*>(child.parentData()))
    child.setParentData(std::make_unique<SliverPhysicalParentData>());
}

Offset RenderSliver::paintOffsetOf(const RenderObject& child) {
  auto* d = dynamic_cast<const SliverPhysicalParentData*>(child.parentData());
  return d ? d->paintOffset : Offset();
}

// Writes both offsets, so the position is also the unmirrored one that mirrorChildrenAlongAxis
// starts from. A child without this kind of parent data is left alone.
void RenderSliver::setPaintOffset(RenderObject& child, Offset offset) {
  if (auto* d = dynamic_cast<SliverPhysicalParentData*>(child.parentData())) {
    d->paintOffset = offset;
    d->leadingOffset = offset;
  }
}

void RenderSliver::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  const Offset o = paintOffsetOf(child);
  transform.translate(o.dx, o.dy);
}

// Goes through setChild so that the child is adopted like any later one.
RenderSliverToBoxAdapter::RenderSliverToBoxAdapter(std::unique_ptr<RenderBox> child) { setChild(std::move(child)); }

// The former child is dropped first and returned, so the caller decides how long it lives.
std::unique_ptr<RenderBox> RenderSliverToBoxAdapter::setChild(std::unique_ptr<RenderBox> child) {
  auto old = std::move(child_);
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  return old;
}

void RenderSliverToBoxAdapter::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

void RenderSliverToBoxAdapter::performLayout() {
  const SliverConstraints& c = constraints();
  if (!child_) {
    setGeometry({});
    return;
  }
  // The child takes its full natural length along the axis; the sliver then reports how much of it
  // shows.
  child_->layout(c.asBoxConstraints(), ParentUsesSize::yes);
  const double extent = c.axis() == Axis::vertical ? child_->size().height : child_->size().width;
  // A child of 200 scrolled by 50 with 100 left to paint shows the part from 50 to 150, so painted
  // is 100 while scrollExtent stays 200.
  const double painted = calculatePaintOffset(0, extent);
  SliverGeometry g;
  g.scrollExtent = extent;
  g.paintExtent = painted;
  g.layoutExtent = painted;
  g.maxPaintExtent = extent;
  g.hitTestExtent = painted;
  g.cacheExtent = calculateCacheOffset(0, extent);
  g.visible = painted > 0;
  // Either end may stick out: past the remaining room, or before the leading edge once scrolled.
  // The viewport uses this to decide whether to clip.
  g.hasVisualOverflow = extent > c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
  // Scrolling moves the child back by the scroll offset, so its hidden part lies before the
  // sliver's origin.
  setPaintOffset(*child_, alongAxis(c.axis(), -c.scrollOffset, 0));
}

void RenderSliverToBoxAdapter::paint(PaintingContext& context, Offset offset) {
  if (child_ && geometry().visible) context.paintChild(*child_, offset + paintOffsetOf(*child_));
}

bool RenderSliverToBoxAdapter::hitTestChildren(HitTestResult& result, double main, double cross) {
  if (!child_) return false;
  const Offset o = paintOffsetOf(*child_);
  // Rebuilds a point from the main and cross positions, then takes off the child's offset to reach
  // its coordinates.
  const Offset local = alongAxis(constraints().axis(), main, cross) - o;
  return result.withTransform(Matrix4::translation(o.dx, o.dy), [&] { return child_->hitTest(result, local); });
}

RenderBox& RenderSliverList::add(std::unique_ptr<RenderBox> child) {
  // The reference is taken before the pointer is moved away, and stays valid because the child
  // itself does not move.
  RenderBox& ref = *child;
  children_.push_back(std::move(child));
  adoptChild(ref);
  return ref;
}

void RenderSliverList::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  for (const auto& c : children_) visitor(*c);
}

// Lays out every child, also those out of sight, since the total length is the sum of their sizes.
// offsets_ keeps each start before scrolling, while the paint offset has the scroll taken off:
// children of 50 and 80 scrolled by 60 start at 0 and 50 and are placed at -60 and -10.
void RenderSliverList::performLayout() {
  const SliverConstraints& c = constraints();
  // Rebuilt in child order, because paint looks up the start of a child by the same index. A list
  // that has gained a child needs a layout before it is painted.
  offsets_.clear();
  double position = 0;
  for (const auto& child : children_) {
    child->layout(c.asBoxConstraints(), ParentUsesSize::yes);
    offsets_.push_back(position);
    setPaintOffset(*child, alongAxis(c.axis(), position - c.scrollOffset, 0));
    position += c.axis() == Axis::vertical ? child->size().height : child->size().width;
  }
  const double painted = calculatePaintOffset(0, position);
  SliverGeometry g;
  g.scrollExtent = position;
  g.paintExtent = painted;
  g.layoutExtent = painted;
  g.maxPaintExtent = position;
  g.hitTestExtent = painted;
  g.cacheExtent = calculateCacheOffset(0, position);
  g.visible = painted > 0;
  g.hasVisualOverflow = position > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
}

void RenderSliverList::paint(PaintingContext& context, Offset offset) {
  const SliverConstraints& c = constraints();
  for (size_t i = 0; i < children_.size(); ++i) {
    // Starts and the scroll window are both in unscrolled coordinates here, so mirroring for a
    // reversed axis does not affect which children are skipped.
    const double start = offsets_[i];
    const double extent = c.axis() == Axis::vertical ? children_[i]->size().height : children_[i]->size().width;
    // Only children inside the painted region.
    if (start + extent <= c.scrollOffset || start >= c.scrollOffset + c.remainingPaintExtent) continue;
    context.paintChild(*children_[i], offset + paintOffsetOf(*children_[i]));
  }
}

bool RenderSliverList::hitTestChildren(HitTestResult& result, double main, double cross) {
  const Offset point = alongAxis(constraints().axis(), main, cross);
  // Goes backwards because later children are painted over earlier ones, so the topmost one gets
  // the hit.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    const Offset o = paintOffsetOf(**it);
    RenderBox& child = **it;
    if (result.withTransform(Matrix4::translation(o.dx, o.dy), [&] { return child.hitTest(result, point - o); }))
      return true;
  }
  return false;
}

void ViewportOffset::jumpTo(double pixels) {
  // An equal position notifies nobody, which spares the listening viewports a layout.
  if (pixels == pixels_) return;
  pixels_ = pixels;
  notifyListeners();
}

// The offset may be shared with others but must not be null: attaching and laying out use it
// directly.
RenderViewport::RenderViewport(AxisDirection axisDirection, std::shared_ptr<ViewportOffset> offset)
    : axisDirection_(axisDirection), offset_(std::move(offset)) {}

RenderViewport::~RenderViewport() = default;

RenderSliver& RenderViewport::add(std::unique_ptr<RenderSliver> sliver) { return insert(std::move(sliver)); }

RenderSliver& RenderViewport::insert(std::unique_ptr<RenderSliver> sliver, int index) {
  RenderSliver& ref = *sliver;
  // An index out of range, negative ones included, means the end of the list.
  if (index < 0 || index > int(slivers_.size())) index = int(slivers_.size());
  slivers_.insert(slivers_.begin() + index, std::move(sliver));
  adoptChild(ref);
  return ref;
}

// Hands the sliver back to the caller, or null if it is not in this viewport. The local pointer
// keeps it alive while dropChild runs.
std::unique_ptr<RenderSliver> RenderViewport::remove(RenderSliver& sliver) {
  auto it = std::find_if(slivers_.begin(), slivers_.end(), [&](const auto& s) { return s.get() == &sliver; });
  if (it == slivers_.end()) return nullptr;
  std::unique_ptr<RenderSliver> out = std::move(*it);
  slivers_.erase(it);
  dropChild(*out);
  return out;
}

// Moves the slivers into the wanted order without dropping or adopting them, as the set stays the
// same. Slivers that the order leaves out follow at the end in their old sequence: A, B, C ordered
// by C, A becomes C, A, B.
void RenderViewport::setSliverOrder(const std::vector<RenderSliver*>& order) {
  bool same = order.size() == slivers_.size();
  for (size_t i = 0; same && i < order.size(); ++i) same = slivers_[i].get() == order[i];
  if (same) return;
  std::vector<std::unique_ptr<RenderSliver>> sorted;
  for (RenderSliver* want : order) {
    auto it = std::find_if(slivers_.begin(), slivers_.end(), [&](const auto& s) { return s.get() == want; });
    // A moved sliver leaves a null slot behind, so naming it a second time no longer finds it, and
    // the loop below can tell which ones remain.
    if (it != slivers_.end()) sorted.push_back(std::move(*it));
  }
  for (auto& rest : slivers_)
    if (rest) sorted.push_back(std::move(rest));
  slivers_ = std::move(sorted);
  markNeedsLayout();
}

void RenderViewport::setOffset(std::shared_ptr<ViewportOffset> offset) {
  if (offset == offset_) return;
  // An active listener means the viewport is attached. Its subscription to the old offset ends
  // before the swap, and the new offset is listened to only if the old one was.
  const bool listening = offsetListener_.active();
  offsetListener_.reset();
  offset_ = std::move(offset);
  if (listening) offsetListener_ = offset_->addListener([this] { markNeedsLayout(); });
  markNeedsLayout();
}

void RenderViewport::setAxisDirection(AxisDirection axisDirection) {
  if (axisDirection == axisDirection_) return;
  axisDirection_ = axisDirection;
  markNeedsLayout();
}

void RenderViewport::setCacheExtent(double extent) {
  // Negative extents count as 0, so the cache region is never smaller than the visible one.
  extent = std::max(0.0, extent);
  if (extent == cacheExtent_) return;
  cacheExtent_ = extent;
  markNeedsLayout();
}

void RenderViewport::setupParentData(RenderObject& child) {
  if (!dynamic_cast<SliverPhysicalParentData*>(child.parentData()))
    child.setParentData(std::make_unique<SliverPhysicalParentData>());
}

void RenderViewport::attach(PipelineOwner& owner) {
  RenderBox::attach(owner);
  // Listening lasts only from attach to detach, so the offset does not ask for layouts of a
  // viewport outside a tree.
  offsetListener_ = offset_->addListener([this] { markNeedsLayout(); });
}

void RenderViewport::detach() {
  offsetListener_.reset();
  RenderBox::detach();
}

void RenderViewport::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  for (const auto& s : slivers_) visitor(*s);
}

void RenderViewport::performLayout() {
  // A viewport fills the space it is given; unbounded space along its axis has no size to show.
  const Axis axis = axisDirectionToAxis(axisDirection_);
  if (shrinkWrap_) return performShrinkWrapLayout(axis);
  // With an unbounded side the viewport falls back to the smallest size its constraints allow.
  setSize(constraints().biggest().isFinite() ? constraints().biggest() : constraints().constrain({}));
  const double mainExtent = axis == Axis::vertical ? size().height : size().width;
  const double crossExtent = axis == Axis::vertical ? size().width : size().height;
  layoutSlivers(axis, mainExtent, crossExtent);
  // Unclipped from now on, its slivers may show past its edges.
  if (!overflows_) clippedFrameArea_.reset();
}

// Lays the slivers out against the largest allowed extent first and takes its size from their
// content. Content of 150 under a maximum of 400 gives 150 and no scroll range; content of 600
// gives 400 and a range of 200.
void RenderViewport::performShrinkWrapLayout(Axis axis) {
  const BoxConstraints& c = constraints();
  const double maxMain = axis == Axis::vertical ? c.maxHeight : c.maxWidth;
  double cross = axis == Axis::vertical ? c.maxWidth : c.maxHeight;
  // There is no content size to take for the cross axis, so an unbounded one uses the minimum.
  if (!std::isfinite(cross)) cross = axis == Axis::vertical ? c.minWidth : c.minHeight;
  const double content = layoutSlivers(axis, maxMain, cross);
  const double main = std::isfinite(maxMain) ? std::min(content, maxMain) : content;
  const Size wanted = axis == Axis::vertical ? Size{cross, main} : Size{main, cross};
  setSize(c.constrain(wanted));
  const double shown = axis == Axis::vertical ? size().height : size().width;
  // layoutSlivers could only report the maximum extent, so the extent really shown replaces it
  // before the scroll range is set.
  offset_->applyViewportDimension(shown);
  offset_->applyContentDimensions(0, std::max(0.0, content - shown));
}

// Runs passes over the slivers until the offset settles and returns their total scroll extent. In
// a pass, preceding adds up scroll extents and layoutOffset adds up the room used on screen; the
// two differ once content is scrolled away.
double RenderViewport::layoutSlivers(Axis axis, double mainExtent, double crossExtent) {
  double contentExtent = 0;
  if (std::isfinite(mainExtent)) offset_->applyViewportDimension(mainExtent);
  // A sliver may ask for the offset to be corrected; the layout then starts over, a few times at most.
  constexpr int kMaxCorrections = 10;
  for (int attempt = 0;; ++attempt) {
    const double pixels = offset_->pixels();
    double preceding = 0;
    double layoutOffset = 0;  // where the next sliver paints, from the viewport's leading edge
    double correction = 0;
    // A negative offset pulls the content away from the leading edge, which counts as overflow
    // whatever the slivers report.
    overflows_ = pixels < 0;
    for (auto& sliver : slivers_) {
      SliverConstraints c;
      c.axisDirection = axisDirection_;
      // Counted from the start of this sliver: at pixels 250, after a first sliver of 200, the
      // second gets 50. A sliver not yet reached gets 0.
      c.scrollOffset = std::max(0.0, pixels - preceding);
      c.precedingScrollExtent = preceding;
      c.remainingPaintExtent = std::max(0.0, mainExtent - layoutOffset);
      c.crossAxisExtent = crossExtent;
      c.viewportMainAxisExtent = mainExtent;
      // The cache region runs from cacheExtent before the leading edge to cacheExtent past the trailing one.
      const double cacheStart = std::max(0.0, pixels - preceding - cacheExtent_);
      const double cacheEnd = pixels - preceding + mainExtent + cacheExtent_;
      // Zero or negative, as the cache region starts at or before the visible part. At pixels 300
      // with a cache extent of 250, cacheStart is 50 and the origin is -250; at pixels 100 it
      // stops at the sliver's start, giving -100.
      c.cacheOrigin = cacheStart - c.scrollOffset;
      c.remainingCacheExtent = std::max(0.0, cacheEnd - cacheStart);
      sliver->layout(c);
      const SliverGeometry& g = sliver->geometry();
      if (g.scrollOffsetCorrection != 0) {
        // The rest of the pass would build on an offset about to change, so it ends here.
        correction = g.scrollOffsetCorrection;
        break;
      }
      // A sliver scrolled partly past the edge starts painting at the edge (or below it when pixels < 0).
      const double start = preceding - pixels + c.scrollOffset;
      // Takes the later of the two places, so a sliver does not start inside room that earlier
      // ones have claimed. At pixels -30 the first sliver has start 30 and is shown 30 past the
      // edge.
      const double paintAt = std::max(layoutOffset, start);
      // Reversed, the leading edge is the viewport's bottom (or right) edge.
      const double physical = axisDirectionIsReversed(axisDirection_) ? mainExtent - paintAt - g.paintExtent : paintAt;
      RenderSliver::setPaintOffset(*sliver, alongAxis(axis, physical, 0));
      // Advances by layoutExtent and not paintExtent, so a sliver can paint over more than the
      // room it takes from the next one.
      layoutOffset = paintAt + g.layoutExtent;
      preceding += g.scrollExtent;
      overflows_ = overflows_ || g.hasVisualOverflow;
    }
    if (correction != 0 && attempt < kMaxCorrections) {
      offset_->correctBy(correction);
      continue;
    }
    contentExtent = preceding;
    // The final size is not known yet when shrink-wrapping, so the caller reports the content
    // dimensions.
    if (shrinkWrap_) break;
    // The scroll range ends where the last content meets the trailing edge: 1000 of content in a
    // viewport of 600 can scroll by 400, and shorter content by 0.
    offset_->applyContentDimensions(0, std::max(0.0, preceding - mainExtent));
    // The offset may have moved to stay inside the new content; show it where it now is.
    if (offset_->pixels() != pixels && attempt < kMaxCorrections) continue;
    break;
  }
  return contentExtent;
}

void RenderViewport::setShrinkWrap(bool shrinkWrap) {
  if (shrinkWrap == shrinkWrap_) return;
  shrinkWrap_ = shrinkWrap;
  markNeedsLayout();
}

void RenderViewport::setClipBehavior(Clip clip) {
  if (clip == clip_) return;
  clip_ = clip;
  // Clipping has no part in sizes or offsets, so a repaint is enough.
  markNeedsPaint();
}

void RenderViewport::paint(PaintingContext& context, Offset offset) {
  // Earlier slivers paint over later ones: a pinned header stays above what scrolls under it.
  auto draw = [&] {
    for (auto it = slivers_.rbegin(); it != slivers_.rend(); ++it)
      if ((*it)->geometry().visible) context.paintChild(**it, offset + RenderSliver::paintOffsetOf(**it));
  };
  // Forgets the area of an earlier paint, so an unclipped paint leaves none behind.
  clippedFrameArea_.reset();
  if (overflows_ && clip_ != Clip::none) {
    const Rect clip = paintBounds().shift(offset);
    clippedFrameArea_ = context.canvas().frameAreaOf(clip);
    // Stamps the area with the owner's count of paints begun, which clippedFrameArea compares
    // later. Without an owner the stamp is -1.
    clippedIn_ = owner() ? owner()->paintsBegun() : -1;
    context.pushClipRect(clip, draw);
  } else {
    draw();
  }
}

// Returns the recorded area only if this viewport was painted, with a clip, in the latest paint
// begun. If another paint has begun since, the count no longer matches and the result is empty.
std::optional<Rect> RenderViewport::clippedFrameArea() const {
  // Only while no paint has happened since without painting it, so it still shows there.
  if (!owner() || clippedIn_ != owner()->paintsBegun() || clip_ == Clip::none) return std::nullopt;
  return clippedFrameArea_;
}

bool RenderViewport::hitTestChildren(HitTestResult& result, Offset position) {
  const Axis axis = axisDirectionToAxis(axisDirection_);
  // Goes forwards, the opposite of paint, because earlier slivers lie on top: a pinned header gets
  // the hit before the content beneath it.
  for (auto it = slivers_.begin(); it != slivers_.end(); ++it) {
    RenderSliver& s = **it;
    if (!s.geometry().visible) continue;
    const Offset o = RenderSliver::paintOffsetOf(s);
    const Offset local = position - o;
    // Slivers take a distance along the scrolling axis and one across it, so the local point is
    // split by axis.
    const double main = axis == Axis::vertical ? local.dy : local.dx;
    const double cross = axis == Axis::vertical ? local.dx : local.dy;
    if (result.withTransform(Matrix4::translation(o.dx, o.dy), [&] { return s.hitTest(result, main, cross); }))
      return true;
  }
  return false;
}

// Uses the same stored offset as paint, so coordinates mapped through the tree match what is
// drawn.
void RenderViewport::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  const Offset o = RenderSliver::paintOffsetOf(child);
  transform.translate(o.dx, o.dy);
}

}  // namespace quillon
