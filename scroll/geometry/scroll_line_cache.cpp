/*
 * Turns item measurements into line sizes and line start positions. A new measurement refreshes
 * the size of its line and shortens the part of the prefix sums that is still current; the sums
 * are extended again when a start is next asked for. Data passes from mains_ to lineSizes_ to
 * prefix_, so a change has to be carried through in that order.
 */
#include "scroll/geometry/scroll_line_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovik::scroll {

namespace {
constexpr double kScrollLineNoMain = std::numeric_limits<double>::quiet_NaN();
}

void ScrollLineCache::setLayout(const Layout& layout) {
  Layout fixed = layout;
  fixed.count = std::max(1, fixed.count);
  if (fixed == layout_) return;
  // Must be set before the lines are rebuilt, since measuredLines and computeLineSize read the new
  // count and estimate from it.
  layout_ = fixed;
  lineSizes_.assign(size_t(measuredLines()), 0.0);
  for (int line = 0; line < measuredLines(); ++line) lineSizes_[size_t(line)] = computeLineSize(line);
  prefix_.clear();
  prefixValidUpTo_ = -1;
}

std::optional<double> ScrollLineCache::mainAt(int index) const {
  if (index < 0 || size_t(index) >= mains_.size() || std::isnan(mains_[size_t(index)])) return std::nullopt;
  return mains_[size_t(index)];
}

int ScrollLineCache::measuredLines() const {
  // Rounds up: 7 slots at 3 per line give (7 + 2) / 3 = 3 lines.
  return int((mains_.size() + size_t(layout_.count) - 1) / size_t(layout_.count));
}

void ScrollLineCache::setMain(int index, double main) {
  if (index < 0) return;
  // Indices skipped over are filled with NaN, so they still count as unmeasured.
  if (size_t(index) >= mains_.size()) mains_.resize(size_t(index) + 1, kScrollLineNoMain);
  // Items are measured again each time they are laid out; an unchanged size keeps the line
  // starts, which would otherwise be summed again from this line to the end.
  if (mains_[size_t(index)] == main) return;
  mains_[size_t(index)] = main;
  const int lines = measuredLines();
  const int oldLines = int(lineSizes_.size());
  lineSizes_.resize(size_t(lines), 0.0);
  for (int line = oldLines; line < lines; ++line) lineSizes_[size_t(line)] = computeLineSize(line);
  const int line = index / layout_.count;
  refreshLine(line);
  prefixValidUpTo_ = std::min(prefixValidUpTo_, std::min(line, oldLines));
}

void ScrollLineCache::refreshLine(int line) { lineSizes_[size_t(line)] = computeLineSize(line); }

void ScrollLineCache::truncate(int count) {
  if (count < 0) count = 0;
  if (size_t(count) >= mains_.size()) return;
  mains_.resize(size_t(count));
  const int lines = measuredLines();
  lineSizes_.resize(size_t(lines));
  // The new last line may have lost some of its items, so its size is taken again.
  if (lines > 0) refreshLine(lines - 1);
  prefixValidUpTo_ = std::min(prefixValidUpTo_, std::max(0, lines - 1));
}

void ScrollLineCache::clear() {
  mains_.clear();
  lineSizes_.clear();
  prefix_.clear();
  prefixValidUpTo_ = -1;
}

// An unmeasured item counts at the estimate: with sizes 40 and 60, a third item unmeasured and an
// estimate of 100, the line is 100.
double ScrollLineCache::computeLineSize(int line) const {
  const long long start = (long long)line * layout_.count;
  long long end = start + layout_.count;
  if (layout_.cutAtItemCount) end = std::min<long long>(end, layout_.itemCount);
  double largest = 0;
  bool any = false;
  for (long long i = start; i < end; ++i) {
    const size_t at = size_t(i);
    const double v = at < mains_.size() && !std::isnan(mains_[at]) ? mains_[at] : layout_.estimateMain;
    largest = any ? std::max(largest, v) : v;
    any = true;
  }
  return any && largest > 0 ? largest : layout_.estimateMain;
}

double ScrollLineCache::lineSize(int line) const {
  if (line >= 0 && size_t(line) < lineSizes_.size()) return lineSizes_[size_t(line)];
  return layout_.estimateMain;
}

void ScrollLineCache::ensurePrefix() const {
  const int lines = int(lineSizes_.size());
  prefix_.resize(size_t(lines) + 1);
  if (prefixValidUpTo_ < 0) {
    prefix_[0] = 0;
    prefixValidUpTo_ = 0;
  }
  for (int k = prefixValidUpTo_; k < lines; ++k)
    prefix_[size_t(k) + 1] = prefix_[size_t(k)] + (lineSizes_[size_t(k)] + layout_.spacing);
  prefixValidUpTo_ = lines;
}

// With measured lines of 120 and 80, spacing 10 and estimate 100, the stored starts are 0, 130 and
// 220, and linesBefore(4) is 220 + 110 * 2 = 440.
double ScrollLineCache::linesBefore(int line) const {
  if (line <= 0) return 0;
  ensurePrefix();
  const int measured = int(lineSizes_.size());
  if (line <= measured) return prefix_[size_t(line)];
  double sum = prefix_[size_t(measured)];
  // Unmeasured lines share one size; sizes that are whole or short binary fractions add exactly.
  const double step = lineSize(measured) + layout_.spacing;
  return sum + step * double(line - measured);
}

int ScrollLineCache::firstLineStartingAfter(double x, int from, int to) const {
  int lo = from, hi = to;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (linesBefore(mid) > x)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

int ScrollLineCache::firstLineEndingAtOrAfter(double x, int from, int to) const {
  int lo = from, hi = to;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (linesBefore(mid) + lineSize(mid) >= x)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace tovik::scroll
