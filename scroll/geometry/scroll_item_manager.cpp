/*
 * Works out where items lie along and across the scroll axis and which of them are needed at a
 * given offset. Items are grouped into lines of crossAxisCount() columns, and lines_ holds the
 * line sizes. The caller passes in viewport, item count and measured sizes, then asks for windows,
 * target offsets and focus moves; the current offset stays with the caller. focusedIndex anchors
 * the window, navigation and paging, and is set to -1 when there are no items.
 */
#include "scroll/geometry/scroll_item_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovik::scroll {

using quillon::AxisDirection;

ScrollItemManager::ScrollItemManager(ScrollConfig config, int initialIndex, int itemCount)
    : config_(std::move(config)), itemCount_(std::max(0, itemCount)) {
  focusedIndex = itemCount_ == 0 ? -1 : std::clamp(initialIndex, 0, itemCount_ - 1);
}

void ScrollItemManager::setConfig(const ScrollConfig& config) { config_ = config; }

// Has to run before lines_ is read, since config, viewport or item count may have changed since
// the last query.
void ScrollItemManager::syncLineLayout() const {
  lines_.setLayout({crossAxisCount(), estimateMain(), config_.spacing, itemCount_, true});
}

double ScrollItemManager::availableCross() const {
  return config_.crossOf(viewportSize_) - config_.crossStartPadding() - config_.crossEndPadding();
}

int ScrollItemManager::crossAxisCount() const { return scrollCrossAxisCount(config_.gridDelegate, availableCross()); }

// Falls back to the estimated item size while the viewport leaves no room across, as with a
// zero-sized one.
double ScrollItemManager::itemCrossExtent() const {
  const double available = availableCross();
  if (!(available > 0)) return config_.crossOf(config_.estimatedItemSize);
  return scrollItemCrossExtent(config_.gridDelegate, crossAxisCount(), available, config_.crossSpacing);
}

// Rounds up, so a partly filled last line counts: 10 items in 3 columns give (10 + 2) / 3 = 4.
int ScrollItemManager::lineCount() const {
  const int count = crossAxisCount();
  return (itemCount_ + count - 1) / count;
}

double ScrollItemManager::lineMainSize(int line) const {
  syncLineLayout();
  return lines_.lineSize(line);
}

double ScrollItemManager::lineStart(int index) const {
  if (itemCount_ == 0 || index < 0) return 0;
  syncLineLayout();
  return config_.mainStartPadding() + lines_.linesBefore(index / crossAxisCount());
}

// linesBefore counts a spacing after each line, so the one after the last is taken off: three
// lines of 100 with spacing 10 and padding 20 at both ends give 40 + 330 - 10 = 360.
double ScrollItemManager::totalContentSize() const {
  if (itemCount_ == 0) return 0;
  syncLineLayout();
  const int lines = lineCount();
  return config_.mainStartPadding() + config_.mainEndPadding() + lines_.linesBefore(lines) - config_.spacing;
}

double ScrollItemManager::maxOffset() const { return std::max(0.0, totalContentSize() - viewportMain()); }

double ScrollItemManager::clampOffset(double offset) const {
  if (!config_.clampEdges) return offset;
  return std::clamp(offset, 0.0, maxOffset());
}

double ScrollItemManager::effectiveViewportMain() const {
  return viewportMain() - config_.mainStartPadding() - config_.mainEndPadding();
}

void ScrollItemManager::updateViewport(quillon::Size size) {
  viewportSize_ = size;
  lastWindowOffset_.reset();
  windowDirection_ = 0;
}

// Forgets the scroll direction, so the window has no cache on either side until the offset moves.
// The offset is clamped only after the count is stored and the lines are truncated, since
// maxOffset depends on both.
ScrollState ScrollItemManager::update(int itemCount, double offset) {
  itemCount_ = std::max(0, itemCount);
  lastWindowOffset_.reset();
  windowDirection_ = 0;
  if (itemCount_ == 0) {
    focusedIndex = -1;
    lines_.clear();
    return {-1, IndexRange::empty(), viewportSize_, 0, 0};
  }
  focusedIndex = std::clamp(focusedIndex, 0, itemCount_ - 1);
  syncLineLayout();
  lines_.truncate(itemCount_);
  const double clamped = clampOffset(offset);
  const IndexRange window = computeActiveWindow(clamped);
  return {focusedIndex, window, viewportSize_, clamped, totalContentSize()};
}

// Unlike update, takes the offset unclamped and keeps the remembered direction, so calls in a row
// let the window run ahead of the scroll.
ScrollState ScrollItemManager::buildState(double offset) {
  if (itemCount_ == 0) return {-1, IndexRange::empty(), viewportSize_, 0, 0};
  const IndexRange window = computeActiveWindow(offset);
  return {focusedIndex, window, viewportSize_, offset, totalContentSize()};
}

// The cache extends only the side being scrolled towards. Going from offset 100 to 150 with a
// viewport of 200 and a cache of 80, the window covers 150 to 430.
IndexRange ScrollItemManager::computeActiveWindow(double offset) {
  if (itemCount_ == 0) return IndexRange::empty();
  if (config_.shrinkWrap.value_or(false)) return {0, itemCount_ - 1};
  const double cache = config_.cacheExtent.value_or(estimateMain());
  double lead = 0, trail = 0;
  if (lastWindowOffset_) {
    if (offset > *lastWindowOffset_)
      windowDirection_ = 1;
    else if (offset < *lastWindowOffset_)
      windowDirection_ = -1;
    // A repeated offset keeps the last direction, so asking twice does not shrink the window.
    if (offset != *lastWindowOffset_ || windowDirection_ != 0) {
      if (windowDirection_ == 1) lead = cache;
      if (windowDirection_ == -1) trail = cache;
    }
  }
  lastWindowOffset_ = offset;

  syncLineLayout();
  const int count = crossAxisCount();
  const int lines = lineCount();
  const int focusedLine = std::max(0, focusedIndex) / count;
  const double pad = config_.mainStartPadding();
  // Line ends and starts grow with the line, so the walks from the focused line are searches.
  const int firstLine = lines_.firstLineEndingAtOrAfter(offset - trail - pad, 0, focusedLine);
  // Both searches are bounded by the focused line, so it stays in the window even when it is
  // scrolled out of view.
  const int lastLine =
      lines_.firstLineStartingAfter(offset + viewportMain() + lead - pad, focusedLine + 1, lines) - 1;
  return {firstLine * count, std::min(lastLine * count + count - 1, itemCount_ - 1)};
}

// Returns how far the new measurement pushes the focused line: a line above it growing from 100 to
// 120 gives 20, the focused line or a later one gives 0. The old size must be read before setMain
// changes it.
double ScrollItemManager::reportMeasuredSize(int index, quillon::Size size) {
  if (index < 0 || index >= itemCount_) return 0;
  syncLineLayout();
  const int count = crossAxisCount();
  const int line = index / count;
  const double oldLineSize = lines_.lineSize(line);
  lines_.setMain(index, config_.mainOf(size));
  const int focusedLine = std::max(0, focusedIndex) / count;
  if (line >= focusedLine) return 0;
  // Small differences are returned too: the view sums them until they make a visible shift.
  return lines_.lineSize(line) - oldLineSize;
}

quillon::Rect ScrollItemManager::computeItemRect(int index, double offset) const {
  if (index < 0 || index >= itemCount_) return {};
  const int count = crossAxisCount();
  const int column = index % count;
  const double extent = itemCrossExtent();
  const double mainPos = lineStart(index) - offset;
  const double mainLen = lineMainSize(index / count);
  // Right to left, columns count from the far edge: cross size 300, end padding 10, extent 90,
  // spacing 5 and column 1 give 300 - 10 - 180 - 5 = 105.
  double crossPos;
  if (config_.textDirection == quillon::TextDirection::ltr)
    crossPos = config_.crossStartPadding() + column * (extent + config_.crossSpacing);
  else
    crossPos = config_.crossOf(viewportSize_) - config_.crossEndPadding() - (column + 1) * extent -
               column * config_.crossSpacing;
  if (config_.direction == quillon::Axis::vertical)
    return quillon::Rect::fromLTWH(crossPos, mainPos, extent, mainLen);
  return quillon::Rect::fromLTWH(mainPos, crossPos, mainLen, extent);
}

// Centres in the space between the paddings: viewport 400, padding 20 at each end and a line of
// 100 at 500 give 500 - 20 - (360 - 100) / 2 = 350.
double ScrollItemManager::centerOffset(double start, double size) const {
  return clampOffset(start - config_.mainStartPadding() - (effectiveViewportMain() - size) / 2);
}

// Keeps the offset when the line fits between the paddings, else aligns the end that sticks out.
// Without padding, a line from 450 to 550 in a viewport of 400 at offset 100 gives 550 - 400 =
// 150.
double ScrollItemManager::ensureVisibleOffset(double start, double size, double current) const {
  const double vp = viewportMain();
  const bool startInside = start - current >= config_.mainStartPadding();
  if (startInside && start + size - current <= vp - config_.mainEndPadding()) return current;
  if (startInside) return clampOffset(start + size - (vp - config_.mainEndPadding()));
  return clampOffset(start - config_.mainStartPadding());
}

double ScrollItemManager::computeTargetOffset(int index, double currentOffset) const {
  if (itemCount_ == 0 || index < 0) return 0;
  const double start = lineStart(index);
  const double size = lineMainSize(index / crossAxisCount());
  if (config_.defaultBehavior == TovikScrollBehavior::ensureVisible)
    return ensureVisibleOffset(start, size, currentOffset);
  return centerOffset(start, size);
}

double ScrollItemManager::computeEdgeAlignedOffset(int index, bool alignStart, double currentOffset) const {
  if (itemCount_ == 0 || index < 0) return 0;
  const double start = lineStart(index);
  const double size = lineMainSize(index / crossAxisCount());
  const double vp = viewportMain();
  const double shown = start - currentOffset;
  if (shown >= config_.mainStartPadding() && shown <= vp - config_.mainEndPadding()) return currentOffset;
  if (alignStart) return clampOffset(start - config_.mainStartPadding());
  return clampOffset(start + size - vp + config_.mainEndPadding());
}

double ScrollItemManager::computeOffsetToCenterPointInItem(int index, double pointInItem) const {
  if (itemCount_ == 0 || index < 0) return 0;
  return clampOffset(lineStart(index) + pointInItem - viewportMain() / 2);
}

namespace {
enum class ScrollLogicalMove { forward, backward, crossForward, crossBackward };

// Right-to-left text swaps left and right on whichever axis they lie; up and down never change.
ScrollLogicalMove scrollLogicalMoveFor(quillon::Axis axis, quillon::TextDirection text, AxisDirection d) {
  const bool rtl = text == quillon::TextDirection::rtl;
  if (axis == quillon::Axis::vertical) {
    switch (d) {
      case AxisDirection::down: return ScrollLogicalMove::forward;
      case AxisDirection::up: return ScrollLogicalMove::backward;
      case AxisDirection::right: return rtl ? ScrollLogicalMove::crossBackward : ScrollLogicalMove::crossForward;
      case AxisDirection::left: return rtl ? ScrollLogicalMove::crossForward : ScrollLogicalMove::crossBackward;
    }
  }
  switch (d) {
    case AxisDirection::right: return rtl ? ScrollLogicalMove::backward : ScrollLogicalMove::forward;
    case AxisDirection::left: return rtl ? ScrollLogicalMove::forward : ScrollLogicalMove::backward;
    case AxisDirection::down: return ScrollLogicalMove::crossForward;
    case AxisDirection::up: break;
  }
  return ScrollLogicalMove::crossBackward;
}
}  // namespace

std::optional<int> ScrollItemManager::navigate(AxisDirection direction) const {
  if (itemCount_ == 0 || focusedIndex < 0) return std::nullopt;
  const int count = crossAxisCount();
  const int line = focusedIndex / count;
  const int column = focusedIndex % count;
  const int lines = lineCount();
  switch (scrollLogicalMoveFor(config_.direction, config_.textDirection, direction)) {
    case ScrollLogicalMove::forward:
      // The last line may be short: from item 7 of 10 in 4 columns, the same column one line on
      // would be 11, so focus goes to 9.
      if (line + 1 < lines) return std::min((line + 1) * count + column, itemCount_ - 1);
      return std::nullopt;
    case ScrollLogicalMove::backward:
      if (line >= 1) return (line - 1) * count + column;
      return std::nullopt;
    case ScrollLogicalMove::crossForward:
      if (count > 1 && column + 1 < count && focusedIndex + 1 < itemCount_) return focusedIndex + 1;
      return std::nullopt;
    case ScrollLogicalMove::crossBackward:
      if (count > 1 && column >= 1) return focusedIndex - 1;
      return std::nullopt;
  }
  return std::nullopt;
}

// Counts the lines beyond the focused one that fit a page, at least 1 so that paging moves on.
// With lines of 100, spacing 10 and a page of 360, three reach 330 and the fourth is too many.
int ScrollItemManager::linesPerPage(bool forward) const {
  if (itemCount_ == 0) return 1;
  const int count = crossAxisCount();
  const int lines = lineCount();
  const int focusedLine = std::max(0, focusedIndex) / count;
  const double page = effectiveViewportMain();
  double sum = 0;
  int counted = 0;
  for (int line = forward ? focusedLine + 1 : focusedLine - 1; forward ? line < lines : line >= 0;
       line += forward ? 1 : -1) {
    sum += lineMainSize(line) + config_.spacing;
    if (sum > page) break;
    ++counted;
  }
  return std::max(1, counted);
}

int ScrollItemManager::pageForward() const {
  if (itemCount_ == 0 || focusedIndex < 0) return std::max(0, focusedIndex);
  const int count = crossAxisCount();
  const int target = std::min(focusedIndex / count + linesPerPage(true), lineCount() - 1);
  return std::min(focusedIndex % count + count * target, itemCount_ - 1);
}

int ScrollItemManager::pageBackward() const {
  if (itemCount_ == 0 || focusedIndex < 0) return std::max(0, focusedIndex);
  const int count = crossAxisCount();
  const int target = std::max(focusedIndex / count - linesPerPage(false), 0);
  // No upper clamp is needed, since the target line is never past the focused one.
  return focusedIndex % count + count * target;
}

int ScrollItemManager::nearestIndexAtCursor(double offset, double pointerMain, double pointerCross) const {
  if (itemCount_ == 0) return focusedIndex;
  syncLineLayout();
  const int count = crossAxisCount();
  const int lines = lineCount();
  const double p = offset + pointerMain;
  const double pad = config_.mainStartPadding();
  auto centre = [&](int line) { return pad + lines_.linesBefore(line) + lines_.lineSize(line) / 2; };
  // Centres grow with the line: the nearest is beside the first centre at or past p; ties keep the earlier.
  int lo = 0, hi = lines;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (centre(mid) >= p)
      hi = mid;
    else
      lo = mid + 1;
  }
  int best = std::min(lo, lines - 1);
  if (best > 0 && std::abs(centre(best - 1) - p) <= std::abs(centre(best) - p)) best -= 1;

  const double step = itemCrossExtent() + config_.crossSpacing;
  int column = 0;
  if (step > 0) {
    const double fromStart = config_.textDirection == quillon::TextDirection::ltr
                                 ? pointerCross - config_.crossStartPadding()
                                 : config_.crossOf(viewportSize_) - config_.crossEndPadding() - pointerCross;
    // A step covers a column and the gap behind it, so a pointer in the gap picks the column
    // before it.
    column = int(std::floor(fromStart / step));
  }
  column = std::clamp(column, 0, count - 1);
  return std::clamp(column + count * best, 0, itemCount_ - 1);
}

}  // namespace tovik::scroll
