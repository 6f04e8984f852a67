/*
 * Answers layout and navigation questions for one scroll view from its config, item count,
 * viewport size and a cache of measured sizes. Sizes are kept as width and height and reduced to a
 * main-axis length through the config, so one set of methods serves both directions. The line
 * cache is mutable, which lets const queries bring it up to date before reading; a const call may
 * therefore write, and threads must not share an instance without a lock.
 */
#pragma once

#include <optional>

#include "quillon/foundation/geometry.h"
#include "quillon/rendering/sliver.h"
#include "scroll/config/scroll_config.h"
#include "scroll/geometry/index_range.h"
#include "scroll/geometry/scroll_line_cache.h"
#include "scroll/geometry/scroll_state.h"

namespace tovik::scroll {

// The geometry of one scroll view: lines, content length, the active window, target offsets,
// navigation and the item under the pointer. It owns no view, ticker or child.
class ScrollItemManager {
 public:
  ScrollItemManager(ScrollConfig config, int initialIndex, int itemCount);

  const ScrollConfig& config() const { return config_; }
  void setConfig(const ScrollConfig& config);
  int itemCount() const { return itemCount_; }
  quillon::Size viewportSize() const { return viewportSize_; }
  // Starts at -1, the value for no focused item. It is a plain public field, so writing it
  // recomputes nothing by itself.
  int focusedIndex = -1;

  void updateViewport(quillon::Size size);
  ScrollState update(int itemCount, double offset);
  ScrollState buildState(double offset);
  double reportMeasuredSize(int index, quillon::Size size);

  double totalContentSize() const;
  double maxOffset() const;
  double clampOffset(double offset) const;
  IndexRange computeActiveWindow(double offset);
  quillon::Rect computeItemRect(int index, double offset) const;
  double computeTargetOffset(int index, double currentOffset) const;
  double computeEdgeAlignedOffset(int index, bool alignStart, double currentOffset) const;
  double computeOffsetToCenterPointInItem(int index, double pointInItem) const;
  std::optional<int> navigate(quillon::AxisDirection direction) const;
  int linesPerPage(bool forward = true) const;
  int pageForward() const;
  int pageBackward() const;
  int nearestIndexAtCursor(double offset, double pointerMain, double pointerCross) const;

  int crossAxisCount() const;
  double itemCrossExtent() const;
  double lineStart(int index) const;          // content coordinate of the item's line
  double lineMainSize(int line) const;
  int lineCount() const;
  // Counts reserved capacity, so the figure need not fall when items are truncated.
  std::size_t measuredMemoryBytes() const { return lines_.memoryBytes(); }

 private:
  double availableCross() const;
  double effectiveViewportMain() const;
  double viewportMain() const { return config_.mainOf(viewportSize_); }
  double estimateMain() const { return config_.mainOf(config_.estimatedItemSize); }
  void syncLineLayout() const;
  double centerOffset(double start, double size) const;
  double ensureVisibleOffset(double start, double size, double current) const;

  ScrollConfig config_;
  int itemCount_ = 0;
  quillon::Size viewportSize_;
  // Starts empty instead of at 0, because 0 is itself a valid scroll offset.
  std::optional<double> lastWindowOffset_;
  int windowDirection_ = 0;
  mutable ScrollLineCache lines_;
};

}  // namespace tovik::scroll
