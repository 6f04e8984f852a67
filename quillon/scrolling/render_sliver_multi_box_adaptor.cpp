/*
 * Builds, measures and places the children of scrolling lists on demand. The child manager creates
 * children as the cache region reaches them and removes those that leave it, inside layout
 * callbacks because this changes the tree during layout. Boxes are owned in a map ordered by
 * index, and their parent data repeats the index and holds the offset in the list, which painting
 * and hit testing build on. The lazy list measures children and chains their offsets from an
 * anchor, while the fixed-extent list computes indices and offsets directly.
 */
#include "quillon/scrolling/render_sliver_multi_box_adaptor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quillon {
namespace {

// Offsets within this much of each other are the same place.
constexpr double kPrecision = 1e-10;
// A jump past this many children's worth of average extent starts again at the child estimated
// to be there; a shorter one builds and measures each child on the way, so that their offsets
// stay exact.
constexpr double kFarJumpChildren = 500;

}  // namespace

RenderSliverMultiBoxAdaptor::~RenderSliverMultiBoxAdaptor() = default;

RenderBox* RenderSliverMultiBoxAdaptor::childAtIndex(int index) const {
  auto it = children_.find(index);
  return it == children_.end() ? nullptr : it->second.get();
}

SliverMultiBoxAdaptorParentData& RenderSliverMultiBoxAdaptor::dataOf(const RenderBox& child) {
  return *static_cast<SliverMultiBoxAdaptorParentData*>(child.parentData());
}

int RenderSliverMultiBoxAdaptor::indexOf(const RenderBox& child) { return dataOf(child).index; }
double RenderSliverMultiBoxAdaptor::layoutOffsetOf(const RenderBox& child) {
  return dataOf(child).layoutOffset;
}

void RenderSliverMultiBoxAdaptor::setupParentData(RenderObject& child) {
  if (!dynamic_cast<SliverMultiBoxAdaptorParentData*>(child.parentData()))
    child.setParentData(std::make_unique<SliverMultiBoxAdaptorParentData>());
}

void RenderSliverMultiBoxAdaptor::insertChild(int index, std::unique_ptr<RenderBox> child) {
  // A null child or an index already taken changes nothing; the box passed in is then destroyed
  // with the parameter.
  if (!child || children_.count(index)) return;
  RenderBox& ref = *child;
  children_.emplace(index, std::move(child));
  // Adoption comes before the index is written, because dataOf casts the parent data without
  // checking it.
  adoptChild(ref);
  dataOf(ref).index = index;
}

std::unique_ptr<RenderBox> RenderSliverMultiBoxAdaptor::removeChild(RenderBox& child) {
  auto* data = dynamic_cast<SliverMultiBoxAdaptorParentData*>(child.parentData());
  if (!data) return nullptr;
  auto it = children_.find(data->index);
  // The box must be the very one stored at its recorded index, so a stranger with a matching index
  // is not removed in its place.
  if (it == children_.end() || it->second.get() != &child) return nullptr;
  std::unique_ptr<RenderBox> out = std::move(it->second);
  children_.erase(it);
  dropChild(*out);
  return out;
}

// Lifts all the moving boxes out before putting any back, so that a swap such as 2 to 3 and 3 to 2
// does not overwrite a box still waiting to move. Indices without a child are skipped.
void RenderSliverMultiBoxAdaptor::moveChildren(const std::map<int, int>& moves) {
  std::map<int, std::unique_ptr<RenderBox>> moving;
  for (const auto& [from, to] : moves) {
    auto it = children_.find(from);
    if (it == children_.end()) continue;
    moving.emplace(to, std::move(it->second));
    children_.erase(it);
  }
  for (auto& [to, child] : moving) {
    dataOf(*child).index = to;
    children_[to] = std::move(child);
  }
  markNeedsLayout();
}

std::optional<int> RenderSliverMultiBoxAdaptor::managedChildCount() const {
  // Without a manager the count is a known 0. An empty optional means something else: the length
  // is unknown and the end is found when a child cannot be created.
  return childManager_ ? childManager_->childCount() : std::optional<int>(0);
}

// Returns the child already at the index, or has the manager make it. Null means a negative index,
// no manager, or a manager that made no child, which the layouts take as the end of the list.
RenderBox* RenderSliverMultiBoxAdaptor::createChild(int index) {
  if (!childManager_ || index < 0) return nullptr;
  if (RenderBox* existing = childAtIndex(index)) return existing;
  bool created = false;
  invokeLayoutCallback([&] { created = childManager_->createChild(index); });
  return created ? childAtIndex(index) : nullptr;
}

// Keeps the children from first to last, both included. The indices are collected beforehand
// because removing a child changes the map being walked.
void RenderSliverMultiBoxAdaptor::collectGarbage(int first, int last) {
  std::vector<int> doomed;
  for (const auto& [index, child] : children_)
    if (index < first || index > last) doomed.push_back(index);
  if (doomed.empty()) return;
  invokeLayoutCallback([&] {
    for (int index : doomed)
      if (childManager_) childManager_->removeChild(index);
  });
}

void RenderSliverMultiBoxAdaptor::dropChildren(const std::vector<int>& indices) {
  if (indices.empty()) return;
  invokeLayoutCallback([&] {
    for (int index : indices)
      if (childManager_) childManager_->removeChild(index);
  });
}

void RenderSliverMultiBoxAdaptor::dropAllChildren() {
  // The range is reversed on purpose: no index lies inside it, so every child goes.
  collectGarbage(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
}

double RenderSliverMultiBoxAdaptor::mainExtentOf(const RenderBox& child) const {
  return constraints().axis() == Axis::vertical ? child.size().height : child.size().width;
}

void RenderSliverMultiBoxAdaptor::positionChild(RenderBox& child) {
  const auto& d = dataOf(child);
  // The paint offset is relative to the scroll offset: a child at 500 with the list scrolled to
  // 450 is painted at 50.
  setPaintOffset(
      child, alongAxis(constraints().axis(), d.layoutOffset - constraints().scrollOffset, d.crossAxisOffset));
}

void RenderSliverMultiBoxAdaptor::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  for (const auto& [index, child] : children_) visitor(*child);
}

void RenderSliverMultiBoxAdaptor::paint(PaintingContext& context, Offset offset) {
  const SliverConstraints& c = constraints();
  const double start = c.scrollOffset, end = c.scrollOffset + c.remainingPaintExtent;
  for (const auto& [index, child] : children_) {
    const double from = layoutOffsetOf(*child);
    // Children in the cache region are laid out but not shown.
    if (from + mainExtentOf(*child) <= start || from >= end) continue;
    context.paintChild(*child, offset + paintOffsetOf(*child));
  }
}

bool RenderSliverMultiBoxAdaptor::hitTestChildren(HitTestResult& result, double main, double cross) {
  const Offset point = alongAxis(constraints().axis(), main, cross);
  // Goes from the highest index down, the reverse of the paint order, so where children overlap
  // the one painted last is hit first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    RenderBox& child = *it->second;
    const Offset o = paintOffsetOf(child);
    if (result.withTransform(Matrix4::translation(o.dx, o.dy),
                             [&] { return child.hitTest(result, point - o); }))
      return true;
  }
  return false;
}

double RenderSliverLazyList::averageExtent() const {
  double total = 0;
  int measured = 0;
  for (const auto& [index, child] : children()) {
    // Children not laid out yet have no extent to count. With none measured the result is 0, which
    // callers must not divide by.
    if (!child->hasSize()) continue;
    total += mainExtentOf(*child);
    ++measured;
  }
  return measured == 0 ? 0 : total / measured;
}

// Replaces the built children by one estimated to lie at the new offset when the jump is too long
// to walk. It needs a known count and measured children at both ends; otherwise the ordinary
// layout does the walking.
void RenderSliverLazyList::restartFarFromBuilt(double scrollOffset, std::optional<int> count) {
  if (!count || children().empty()) return;
  const RenderBox& first = *children().begin()->second;
  const RenderBox& last = *children().rbegin()->second;
  const double average = averageExtent();
  if (!first.hasSize() || !last.hasSize() || !(average > 0)) return;
  const double start = layoutOffsetOf(first);
  const double end = layoutOffsetOf(last) + mainExtentOf(last);
  const double far = kFarJumpChildren * average;
  int index = 0;
  double offset = 0;
  // Back at the very start no estimate is needed: child 0 at offset 0 is exact.
  if (constraints().scrollOffset <= kPrecision) {
    if (indexOf(first) == 0 || start - scrollOffset <= far) return;
  } else if (scrollOffset - end > far) {
    // With an average of 50, child 9 ending at 500 and a target of 100500, this gives index 2010
    // and offset 500 + 2000 * 50 = 100500. A shorter list stops at its last child.
    index = std::min(*count - 1, indexOf(last) + 1 + int((scrollOffset - end) / average));
    offset = end + double(index - indexOf(last) - 1) * average;
  } else if (start - scrollOffset > far) {
    // Rounding the distance up puts the estimated child at or before the target, unless index 0 is
    // reached first.
    index = std::max(0, indexOf(first) - int(std::ceil((start - scrollOffset) / average)));
    offset = start - double(indexOf(first) - index) * average;
  } else {
    return;
  }
  // Index and offset are worked out before this, since first and last refer to children that are
  // removed here.
  dropAllChildren();
  if (RenderBox* child = createChild(index)) dataOf(*child).layoutOffset = offset;
}

void RenderSliverLazyList::setLaysOutEveryChild(bool every) {
  if (every == everyChild_) return;
  everyChild_ = every;
  markNeedsLayout();
}

void RenderSliverLazyList::setLaysOutPart(std::optional<Part> part) {
  // Only the step from no part to a part takes the snapshot. Between parts it must stay untouched,
  // because the current offsets may by then come from a part.
  if (part && !part_) {
    geometryBeforeParts_ = geometry();
    offsetsBeforeParts_.clear();
    for (const auto& [index, child] : children()) offsetsBeforeParts_[index] = layoutOffsetOf(*child);
  }
  if (!part && part_) {
    // The children kept from before go back where they were, so that nothing on screen moves;
    // the last part's go at the next layout, as children far from the viewport.
    for (const auto& [index, child] : children()) {
      const auto before = offsetsBeforeParts_.find(index);
      if (before != offsetsBeforeParts_.end()) dataOf(*child).layoutOffset = before->second;
    }
    offsetsBeforeParts_.clear();
  }
  part_ = part;
  markNeedsLayout();
}

// Lays out one run of children from a given offset, whatever the scroll position, and records
// where it ended and whether the list did too. Children from before the parts may be given new
// offsets here, which is why setLaysOutPart saved the old ones.
void RenderSliverLazyList::layOutPart(const Part& part, std::optional<int> count) {
  const BoxConstraints childConstraints = constraints().asBoxConstraints();
  const int end = count ? std::min(*count, part.first + part.count) : part.first + part.count;
  // The previous part goes; the children from before the parts stay.
  std::vector<int> doomed;
  for (const auto& [index, child] : children())
    if ((index < part.first || index >= end) && !offsetsBeforeParts_.count(index)) doomed.push_back(index);
  dropChildren(doomed);
  double offset = part.offset;
  partReachedEnd_ = false;
  for (int index = part.first; index < end; ++index) {
    RenderBox* child = createChild(index);
    if (!child) {
      partReachedEnd_ = true;
      break;
    }
    child->layout(childConstraints, ParentUsesSize::yes);
    dataOf(*child).layoutOffset = offset;
    offset += mainExtentOf(*child);
  }
  if (count && end >= *count) partReachedEnd_ = true;
  partEnd_ = offset;
  for (const auto& [index, child] : children()) positionChild(*child);
  // The geometry from before the parts is reported again, so the sliver's extent does not change
  // while parts are laid out.
  setGeometry(geometryBeforeParts_);
}

// Takes the first kept child as anchor, builds backwards until the start of the cache region is
// covered, then forwards to its end, and drops what lies outside. A layout that finds the anchor's
// offset wrong reports only a scroll correction and returns, leaving the rest to the next layout.
void RenderSliverLazyList::performLayout() {
  const SliverConstraints& c = constraints();
  if (part_) {
    layOutPart(*part_, managedChildCount());
    return;
  }
  const double scrollOffset = everyChild_ ? 0 : c.scrollOffset + c.cacheOrigin;
  const double targetEnd = everyChild_ ? kInfinity : scrollOffset + c.remainingCacheExtent;
  const BoxConstraints childConstraints = c.asBoxConstraints();
  const std::optional<int> count = managedChildCount();
  if (count && *count <= 0) {
    dropAllChildren();
    setGeometry({});
    return;
  }
  // Children past the end of a list that became shorter go first, so none of them can become the
  // anchor.
  if (count) collectGarbage(0, *count - 1);
  if (!everyChild_) restartFarFromBuilt(scrollOffset, count);
  if (children().empty()) {
    RenderBox* child = createChild(0);
    if (!child) {
      setGeometry({});
      return;
    }
    dataOf(*child).layoutOffset = 0;
  }

  // The first child's offset anchors the rest; earlier children are built backwards from it.
  RenderBox* first = children().begin()->second.get();
  first->layout(childConstraints, ParentUsesSize::yes);
  double firstOffset = layoutOffsetOf(*first);
  // While the list shows its start, children put before the first one (or moved) line up from
  // there and push the rest on; elsewhere the offset moves so that what is on screen stays.
  const bool keepStart = c.scrollOffset <= kPrecision;
  // Goes on while the region starts before the first child, or while offset 0 is reached with
  // children still to come before it. With the region at 100, child 5 at 200 and extents of 60,
  // child 4 lands at 140 and child 3 at 80, where it stops.
  while (indexOf(*first) > 0 && (firstOffset > scrollOffset || firstOffset <= kPrecision)) {
    RenderBox* previous = createChild(indexOf(*first) - 1);
    if (!previous) break;
    previous->layout(childConstraints, ParentUsesSize::yes);
    firstOffset -= mainExtentOf(*previous);
    dataOf(*previous).layoutOffset = firstOffset;
    first = previous;
    if (firstOffset < -kPrecision && keepStart) {
      // Setting the offset to 0 keeps the loop running down to child 0; the forward pass then
      // places the later children after it.
      firstOffset = 0;
      dataOf(*previous).layoutOffset = 0;
    } else if (firstOffset < -kPrecision) {
      // The children before were larger than estimated: move the offset so nothing on screen
      // jumps, leaving room for the children still before this one at the average extent (room
      // for none would have each of them correct the offset once more, more often than the
      // viewport redoes a layout).
      const double room = double(indexOf(*previous)) * averageExtent();
      // For child 2 found at -30 with an average of 50, the room is 100 and the correction 130:
      // child and scroll offset move by the same amount. The children after it get their new
      // offsets in the next forward pass.
      dataOf(*previous).layoutOffset = room;
      SliverGeometry g;
      g.scrollOffsetCorrection = room - firstOffset;
      setGeometry(g);
      return;
    }
  }
  if (indexOf(*first) == 0 && std::abs(firstOffset) > kPrecision && keepStart) {
    firstOffset = 0;
    dataOf(*first).layoutOffset = 0;
  } else if (indexOf(*first) == 0 && std::abs(firstOffset) > kPrecision) {
    // Child 0 belongs at 0. If estimates left it at 40, the scroll offset is corrected by -40
    // along with it.
    dataOf(*first).layoutOffset = 0;
    SliverGeometry g;
    g.scrollOffsetCorrection = -firstOffset;
    setGeometry(g);
    return;
  }

  // Forward: lay out (building as needed) until the cache region is filled.
  RenderBox* current = first;
  double end = firstOffset + mainExtentOf(*first);
  // A child belongs to the region when it reaches into it or starts in it: one of no extent at
  // the very start must stay, or its later growth would be taken for a child above the region.
  auto useful = [scrollOffset](double start, double end) {
    return end > scrollOffset || start >= scrollOffset;
  };
  int firstUseful = useful(firstOffset, end) ? indexOf(*first) : -1;
  bool reachedEnd = false;
  // Also runs past the target while no useful child has been found, so that the layout ends with
  // at least one to keep.
  while (end < targetEnd || firstUseful < 0) {
    const int next = indexOf(*current) + 1;
    if (count && next >= *count) {
      reachedEnd = true;
      break;
    }
    RenderBox* child = childAtIndex(next);
    if (!child) child = createChild(next);
    if (!child) {
      reachedEnd = true;
      break;
    }
    child->layout(childConstraints, ParentUsesSize::yes);
    dataOf(*child).layoutOffset = end;
    end += mainExtentOf(*child);
    current = child;
    if (firstUseful < 0) {
      if (useful(layoutOffsetOf(*child), end)) firstUseful = next;
      // Walking far ahead (after a jump) keeps only the child in hand alive.
      else
        collectGarbage(next, std::numeric_limits<int>::max());
    }
  }
  const int lastIndex = indexOf(*current);
  // The list ended before the region began; its last child is kept as the anchor for the next
  // layout.
  if (firstUseful < 0) firstUseful = lastIndex;
  collectGarbage(firstUseful, lastIndex);
  if (count && lastIndex == *count - 1) reachedEnd = true;

  const double leading = layoutOffsetOf(*childAtIndex(firstUseful));
  double maxExtent = end;
  if (!reachedEnd) {
    if (count) {
      // The children not built yet are assumed to be as long as the average built one.
      const double average = (end - leading) / double(lastIndex - firstUseful + 1);
      maxExtent = end + average * double(*count - lastIndex - 1);
    } else {
      maxExtent = kInfinity;
    }
  }
  for (const auto& [index, child] : children()) positionChild(*child);
  const double painted = calculatePaintOffset(leading, end);
  SliverGeometry g;
  g.scrollExtent = maxExtent;
  g.paintExtent = painted;
  g.layoutExtent = painted;
  g.maxPaintExtent = maxExtent;
  g.hitTestExtent = painted;
  g.cacheExtent = calculateCacheOffset(leading, end);
  g.visible = painted > 0;
  g.hasVisualOverflow = end > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
}

double RenderSliverFixedExtentList::itemExtent() const {
  // A fraction takes precedence over the fixed extent and is resolved at each layout, so the items
  // follow the viewport's size.
  if (viewportFraction_) return *viewportFraction_ * constraints().viewportMainAxisExtent;
  return itemExtent_;
}

void RenderSliverFixedExtentList::setItemExtent(double extent) {
  if (extent == itemExtent_) return;
  itemExtent_ = extent;
  markNeedsLayout();
}

void RenderSliverFixedExtentList::setViewportFraction(std::optional<double> fraction) {
  if (fraction == viewportFraction_) return;
  viewportFraction_ = fraction;
  markNeedsLayout();
}

void RenderSliverFixedExtentList::performLayout() {
  const SliverConstraints& c = constraints();
  const double extent = itemExtent();
  const std::optional<int> count = managedChildCount();
  // Written as a negation so that an extent that is not a number also ends here, before the
  // divisions below.
  if (!(extent > 0) || (count && *count <= 0)) {
    dropAllChildren();
    setGeometry({});
    return;
  }
  const double cacheStart = c.scrollOffset + c.cacheOrigin;
  const double cacheEnd = cacheStart + c.remainingCacheExtent;
  // With an extent of 100, a region from 250 to 600 needs children 2 to 5; the one starting at 600
  // is left out. The small tolerance keeps a quotient such as 2.99999999999 from adding a child
  // through rounding.
  int first = std::max(0, int(std::floor(cacheStart / extent + kPrecision)));
  int last = std::max(first, int(std::ceil(cacheEnd / extent - kPrecision)) - 1);
  if (count) {
    last = std::min(last, *count - 1);
    // Scrolled past the end, the range shrinks to the last child instead of becoming empty.
    first = std::min(first, last);
  }
  collectGarbage(first, last);
  const BoxConstraints childConstraints = c.asBoxConstraints(extent, extent);
  bool reachedEnd = count && last == *count - 1;
  for (int i = first; i <= last; ++i) {
    RenderBox* child = childAtIndex(i);
    if (!child) child = createChild(i);
    if (!child) {
      reachedEnd = true;
      last = i - 1;
      break;
    }
    child->layout(childConstraints, ParentUsesSize::yes);
    // Multiplying by the index, rather than adding up extents, keeps rounding errors from growing
    // along the list.
    dataOf(*child).layoutOffset = i * extent;
    positionChild(*child);
  }
  // Not even the first wanted child could be made, so there is nothing to report an extent for.
  if (last < first) {
    dropAllChildren();
    setGeometry({});
    return;
  }
  const double leading = first * extent, trailing = (last + 1) * extent;
  // A known count gives the exact extent without building anything more; otherwise it stays
  // infinite until a child cannot be made.
  const double maxExtent = count ? *count * extent : reachedEnd ? trailing : kInfinity;
  const double painted = calculatePaintOffset(leading, trailing);
  SliverGeometry g;
  g.scrollExtent = maxExtent;
  g.paintExtent = painted;
  g.layoutExtent = painted;
  g.maxPaintExtent = maxExtent;
  g.hitTestExtent = painted;
  g.cacheExtent = calculateCacheOffset(leading, trailing);
  g.visible = painted > 0;
  g.hasVisualOverflow = trailing > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0;
  setGeometry(g);
}

}  // namespace quillon
