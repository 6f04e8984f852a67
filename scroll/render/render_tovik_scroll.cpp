/*
 * Lays out, paints and hit-tests the children of a scroll view, building just those near the
 * viewport. Layout settles the size and grid metrics, creates children for the active range,
 * measures the items, and then sizes and places whatever depends on the resulting line sizes. Each
 * child's parent data carries its index, slot and paint offset; painting, hit testing and
 * transforms all read that same offset. A pure scroll change skips layout and recomputes the
 * offsets, so positions must come from itemRect and not be stored elsewhere.
 */
#include "scroll/render/render_tovik_scroll.h"

#include <algorithm>
#include <cmath>

#include "quillon/foundation/geometry.h"

namespace tovik::scroll {

using quillon::BoxConstraints;
using quillon::Offset;
using quillon::RenderBox;
using quillon::Size;

namespace {
// The cast is unchecked, so each child must carry ScrollItemParentData. Callers write paintOffset
// through the returned reference.
ScrollItemParentData& scrollDataOf(const RenderBox& child) {
  return *static_cast<ScrollItemParentData*>(child.parentData());
}
bool scrollBoxIsFinite(double v) { return v < quillon::kInfinity; }
}  // namespace

RenderTovikScroll::RenderTovikScroll(ScrollConfigRef config, ItemMeasured onItemMeasured, ScrollState state)
    : onItemMeasured(std::move(onItemMeasured)), config_(std::move(config)), state_(std::move(state)) {}

void RenderTovikScroll::setConfig(ScrollConfigRef config) {
  if (config == config_) return;
  config_ = std::move(config);
  markNeedsLayout();
}

void RenderTovikScroll::setScrollState(const ScrollState& state) {
  if (state == state_) return;
  const ScrollState old = state_;
  state_ = state;
  // A new range needs other children, so it needs layout.
  if (old.activeRange != state.activeRange) return markNeedsLayout();
  // The selector is sized to the focused item during layout, and may first have to be created, so
  // moving paint offsets is not enough when the focus changes.
  if (old.focusedIndex != state.focusedIndex && manager_ && manager_->hasSelector()) return markNeedsLayout();
  recalcPaintOffsets();
  markNeedsPaint();
}

void RenderTovikScroll::updateSelectorPaintOffset(Offset offset) {
  // While an offset is set here, placeChildren uses it in place of the focused item's corner,
  // which lets the selector move without layout.
  if (selectorPaintOffset_ && *selectorPaintOffset_ == offset) return;
  selectorPaintOffset_ = offset;
  recalcPaintOffsets();
  markNeedsPaint();
}

// A null `after`, or one that is not a child, puts the new child first.
void RenderTovikScroll::insertChildAfter(std::unique_ptr<RenderBox> child, RenderBox* after) {
  int at = 0;
  if (after)
    for (int i = 0; i < childCount(); ++i)
      if (childAt(i) == after) at = i + 1;
  insert(std::move(child), at);
}

std::unique_ptr<RenderBox> RenderTovikScroll::removeChildBox(RenderBox& child) { return remove(child); }

std::vector<RenderBox*> RenderTovikScroll::childPointers() const {
  // Returns a snapshot, so garbageCollect can remove children while it walks the list.
  std::vector<RenderBox*> out;
  out.reserve(children().size());
  for (const auto& c : children()) out.push_back(c.get());
  return out;
}

Size RenderTovikScroll::viewSize(double main, double cross) const {
  return config_->direction == quillon::Axis::vertical ? Size{cross, main} : Size{main, cross};
}

void RenderTovikScroll::updateGridMetrics() {
  const ScrollConfig& c = *config_;
  const double available = std::max(0.0, c.crossOf(size()) - c.crossStartPadding() - c.crossEndPadding());
  crossAxisCount_ = scrollCrossAxisCount(c.gridDelegate, available);
  itemCrossExtent_ = scrollItemCrossExtent(c.gridDelegate, crossAxisCount_, available, c.crossSpacing);
  // The last two values turn off the cut at the item count, so empty cells in a short last line
  // are counted at the estimate. Called with an unchanged layout, the cache keeps its sums.
  measuredMain_.setLayout({crossAxisCount_, c.mainOf(c.estimatedItemSize), c.spacing, 0, false});
}

double RenderTovikScroll::lineMainSize(int line) const { return measuredMain_.lineSize(line); }

double RenderTovikScroll::mainContentStart(int index) const {
  return config_->mainStartPadding() + measuredMain_.linesBefore(index / crossAxisCount_);
}

double RenderTovikScroll::computeTotalContentMain(int itemCount) const {
  if (itemCount < 1) return 0;
  const int lines = (itemCount + crossAxisCount_ - 1) / crossAxisCount_;
  // linesBefore adds spacing after each line, including the last, which has none. Two lines of 100
  // with spacing 10 and no padding give 220 - 10 = 210.
  return config_->mainStartPadding() + config_->mainEndPadding() + measuredMain_.linesBefore(lines) -
         config_->spacing;
}

// The rectangle is relative to the viewport, since the scroll offset is taken off. Right to left,
// columns count from the far edge: with cross size 300, extent 90, cross spacing 15 and no
// padding, column 0 starts at 210, column 1 at 105 and column 2 at 0.
quillon::Rect RenderTovikScroll::itemRect(int index) const {
  if (index < 0 || !(itemCrossExtent_ > 0)) return {};
  const ScrollConfig& c = *config_;
  const int column = index % crossAxisCount_;
  const double mainPos = mainContentStart(index) - state_.scrollOffset;
  const double mainLen = lineMainSize(index / crossAxisCount_);
  const double extent = itemCrossExtent_;
  const double crossPos = c.textDirection == quillon::TextDirection::ltr
                              ? c.crossStartPadding() + column * (extent + c.crossSpacing)
                              : c.crossOf(size()) - c.crossEndPadding() - (column + 1) * extent - column * c.crossSpacing;
  if (c.direction == quillon::Axis::vertical) return quillon::Rect::fromLTWH(crossPos, mainPos, extent, mainLen);
  return quillon::Rect::fromLTWH(mainPos, crossPos, mainLen, extent);
}

// Calls back when the size differs from the last one reported and is positive. With `crossOnly` a
// main size of 0 is accepted, which the first pass of a shrink-wrapped view needs, because its
// main size is not known yet.
void RenderTovikScroll::reportViewport(bool shrink, bool crossOnly) {
  const Size s = size();
  if (s == lastReportedSize_ || !onViewportChanged) return;
  const bool ready = crossOnly ? config_->crossOf(s) > 0 : (s.width > 0 && s.height > 0);
  if (!ready) return;
  (void)shrink;
  // Recorded before the callback, so a nested report of the same size stops at the check above.
  lastReportedSize_ = s;
  invokeLayoutCallback([&] { onViewportChanged(s); });
}

void RenderTovikScroll::garbageCollect(const IndexRange& range) {
  for (RenderBox* child : childPointers()) {
    const ScrollItemParentData& data = scrollDataOf(*child);
    // The selector belongs to no single index, so the range does not decide whether it stays.
    if (data.slot == ScrollSlotType::selector) continue;
    if (range.isEmpty() || !range.contains(data.index)) manager_->removeChild(*child);
  }
}

// Returns the child if this call created it, and null if it already existed or the manager made
// none. The tracker must match the current children, so callers rebuild it first.
RenderBox* RenderTovikScroll::ensureChild(int index, ScrollSlotType slot) {
  const TovikChildTracker::Check check = tracker_.checkNext(index, slot);
  if (check.exists) return nullptr;
  RenderBox* child = manager_->createChild(index, slot, check.after);
  if (child) tracker_.onChildAdded(*child, check.after);
  return child;
}

void RenderTovikScroll::createActiveChildren(const IndexRange& range) {
  invokeLayoutCallback([&] {
    garbageCollect(range);
    tracker_.rebuild(childPointers());
    if (range.isEmpty()) return;
    for (int i = range.first; i <= range.last; ++i) ensureChild(i, ScrollSlotType::underlay);
    // The selector is created with index -1, as it follows focusedIndex instead of an item of its
    // own.
    if (state_.focusedIndex >= 0) ensureChild(-1, ScrollSlotType::selector);
    for (int i = range.first; i <= range.last; ++i) ensureChild(i, ScrollSlotType::item);
    for (int i = range.first; i <= range.last; ++i) ensureChild(i, ScrollSlotType::separator);
  });
}

// The cross size is fixed and the main size is free up to the viewport. When the main size is
// still 0, as in an unbounded shrink-wrapped view, the item gets no upper limit instead of being
// squeezed to nothing.
BoxConstraints RenderTovikScroll::itemConstraints() const {
  const double cross = std::max(0.0, itemCrossExtent_);
  const double main = config_->mainOf(size());
  const double mainMax = main > 0 ? main : quillon::kInfinity;
  if (config_->direction == quillon::Axis::vertical) return {cross, cross, 0, mainMax};
  return {0, mainMax, cross, cross};
}

void RenderTovikScroll::layoutItem(RenderBox& child, const ScrollItemParentData& data) {
  child.layout(itemConstraints(), quillon::ParentUsesSize::yes);
  const double m = config_->mainOf(child.size());
  // Keeps the largest main size seen for the item: one measured at 120 and later at 80 still
  // counts as 120 here, while onItemMeasured gets the actual size.
  measuredMain_.setMain(data.index, std::max(measuredMain_.mainAt(data.index).value_or(0.0), m));
  if (onItemMeasured) onItemMeasured(data.index, child.size());
}

void RenderTovikScroll::fillViewport(const IndexRange& range) {
  const int count = crossAxisCount_;
  const int itemCount = manager_->itemCount();
  const int lines = (itemCount + count - 1) / count;
  int line = range.last / count;
  const double viewportEnd = state_.scrollOffset + config_->mainOf(size());
  while (line < lines - 1 && mainContentStart(line * count) + lineMainSize(line) < viewportEnd) {
    ++line;
    invokeLayoutCallback([&] {
      tracker_.rebuild(childPointers());
      for (int i = line * count; i < std::min(itemCount, line * count + count); ++i) {
        ensureChild(i, ScrollSlotType::underlay);
        // Laid out at once, because the loop condition reads the measured size of this line on its
        // next turn.
        if (RenderBox* item = ensureChild(i, ScrollSlotType::item)) layoutItem(*item, scrollDataOf(*item));
        ensureChild(i, ScrollSlotType::separator);
      }
    });
  }
}

void RenderTovikScroll::performLayout() {
  ++layoutCount_;
  const ScrollConfig& c = *config_;
  const bool vertical = c.direction == quillon::Axis::vertical;
  const bool shrink = c.shrinkWrap.value_or(false);
  const BoxConstraints& k = constraints();
  const double crossMax = vertical ? k.maxWidth : k.maxHeight;
  const double crossMin = vertical ? k.minWidth : k.minHeight;
  const double mainMax = vertical ? k.maxHeight : k.maxWidth;
  const double mainMin = vertical ? k.minHeight : k.minWidth;
  const double crossPadding = c.crossStartPadding() + c.crossEndPadding();
  // An unbounded cross axis falls back to the estimate plus padding when shrink-wrapping, or else
  // to the minimum.
  const double cross = scrollBoxIsFinite(crossMax) ? crossMax
                       : shrink                     ? c.crossOf(c.estimatedItemSize) + crossPadding
                                                    : crossMin;
  double main = scrollBoxIsFinite(mainMax) ? mainMax : mainMin;
  // A provisional size; the shrink branch below replaces it once the items have been measured.
  if (shrink && !scrollBoxIsFinite(mainMax)) main = 0;
  setSize(viewSize(main, cross));
  laidOut_ = true;
  updateGridMetrics();
  reportViewport(shrink, shrink);

  // Read after the viewport report, so a state set by that callback is the one laid out.
  const IndexRange range = state_.activeRange;
  if (manager_) createActiveChildren(range);
  // With no cross size there is nothing to show, but the children are still given a layout, at
  // zero size.
  if (!(cross > 0)) {
    for (const auto& child : children()) child->layout(BoxConstraints::tight({0, 0}));
    return;
  }
  for (const auto& child : children()) {
    const ScrollItemParentData& data = scrollDataOf(*child);
    if (data.slot == ScrollSlotType::item)
      layoutItem(*child, data);
    else if (data.slot == ScrollSlotType::underlay)
      child->layout(itemConstraints(), quillon::ParentUsesSize::yes);
  }
  if (shrink) {
    // Counts up to the highest index measured so far, not the manager's item count; gaps within it
    // enter at the estimate.
    const int n = int(measuredMain_.measuredCapacity());
    const double content = computeTotalContentMain(n);
    const double sized = scrollBoxIsFinite(mainMax) ? std::clamp(content, mainMin, mainMax) : std::max(content, mainMin);
    setSize(viewSize(sized, cross));
    reportViewport(shrink, false);
  } else if (manager_ && !range.isEmpty()) {
    fillViewport(range);
  }
  // Runs after every item has its measurement, including those added by fillViewport. Underlays
  // fill the whole line: next to items of 80 and 120 in a two-column line, both are 120 long.
  for (const auto& child : children()) {
    const ScrollItemParentData& data = scrollDataOf(*child);
    if (data.slot == ScrollSlotType::underlay) {
      const double lineMain = std::max(0.0, lineMainSize(data.index / crossAxisCount_));
      child->layout(BoxConstraints::tight(viewSize(lineMain, std::max(0.0, itemCrossExtent_))));
    } else if (data.slot == ScrollSlotType::separator) {
      child->layout(itemConstraints(), quillon::ParentUsesSize::yes);
    }
  }
  placeChildren();
  // Sized last, from the focused item's final rectangle.
  for (const auto& child : children()) {
    if (scrollDataOf(*child).slot != ScrollSlotType::selector) continue;
    const quillon::Rect focused = itemRect(state_.focusedIndex);
    child->layout(BoxConstraints::tight({std::max(0.0, focused.width()), std::max(0.0, focused.height())}));
  }
}

void RenderTovikScroll::placeChildren() {
  RenderBox* selector = nullptr;
  for (const auto& child : children()) {
    ScrollItemParentData& data = scrollDataOf(*child);
    switch (data.slot) {
      case ScrollSlotType::item:
      case ScrollSlotType::underlay: data.paintOffset = itemRect(data.index).topLeft(); break;
      case ScrollSlotType::separator: {
        const quillon::Rect r = itemRect(data.index);
        // A separator begins at the trailing main edge of its item's cell, so it lies in the
        // spacing after the line.
        data.paintOffset = config_->direction == quillon::Axis::vertical ? Offset{r.left, r.bottom}
                                                                         : Offset{r.right, r.top};
        break;
      }
      case ScrollSlotType::selector: selector = child.get(); break;
    }
  }
  if (selector)
    scrollDataOf(*selector).paintOffset =
        selectorPaintOffset_ ? *selectorPaintOffset_ : itemRect(state_.focusedIndex).topLeft();
}

void RenderTovikScroll::recalcPaintOffsets() {
  // Before the first layout there is no size to place children in; layout will do it then.
  if (!laidOut_ || !(size().width > 0) || !(size().height > 0)) return;
  updateGridMetrics();
  placeChildren();
}

void RenderTovikScroll::paint(quillon::PaintingContext& context, Offset offset) {
  auto paintLayers = [&] {
    // One pass over the children per slot, so stacking follows the slot and not the order of the
    // child list: the selector covers underlays and lies beneath items.
    for (ScrollSlotType layer :
         {ScrollSlotType::underlay, ScrollSlotType::selector, ScrollSlotType::item, ScrollSlotType::separator})
      for (const auto& child : children()) {
        const ScrollItemParentData& data = scrollDataOf(*child);
        if (data.slot == layer) context.paintChild(*child, offset + data.paintOffset);
      }
  };
  if (config_->clipBehavior == quillon::Clip::none) return paintLayers();
  context.pushClipRect(quillon::Rect::fromOffsetSize(offset, size()), paintLayers);
}

bool RenderTovikScroll::hitTestChildren(quillon::HitTestResult& result, Offset position) {
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    RenderBox& child = **it;
    const ScrollItemParentData& data = scrollDataOf(child);
    // Selector, underlays and separators take no pointer events here, so a press on them does not
    // block an item.
    if (data.slot != ScrollSlotType::item) continue;
    const Offset o = data.paintOffset;
    if (result.withTransform(quillon::Matrix4::translation(o.dx, o.dy),
                             [&] { return child.hitTest(result, position - o); }))
      return true;
  }
  return false;
}

// Applies the offset used by paint and hitTestChildren, so coordinates converted through the tree
// agree with what is on screen.
void RenderTovikScroll::applyPaintTransform(const quillon::RenderObject& child, quillon::Matrix4& transform) const {
  if (const auto* data = dynamic_cast<const ScrollItemParentData*>(child.parentData()))
    transform.translate(data->paintOffset.dx, data->paintOffset.dy);
}

}  // namespace tovik::scroll
