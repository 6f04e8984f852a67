#pragma once

#include <optional>
#include <vector>

namespace tovik::scroll {

// Main-axis sizes of measured items and the line starts summed from them. Lines past the last
// measured one all have the estimated size, so memory grows with the measured items only.
// The starts are the same sums, in the same order, as adding the lines one by one.
class ScrollLineCache {
 public:
  struct Layout {
    int count = 1;               // items per line, at least 1
    double estimateMain = 100;   // main size of an item without a measurement
    double spacing = 0;
    int itemCount = 0;
    bool cutAtItemCount = true;  // whether indices at or past itemCount belong to their line
    bool operator==(const Layout&) const = default;
  };

  void setLayout(const Layout& layout);
  const Layout& layout() const { return layout_; }

  std::optional<double> mainAt(int index) const;
  void setMain(int index, double main);
  // Drops the entries of indices at or past `count`.
  void truncate(int count);
  void clear();

  // The largest item main size of the line; the estimate when that is not positive.
  double lineSize(int line) const;
  // Sum of (line size + spacing) over the lines before `line`.
  double linesBefore(int line) const;
  // The first line whose start (linesBefore) is after `x`, searching lines from..to-1; `to` when none.
  int firstLineStartingAfter(double x, int from, int to) const;
  // The first line whose end (linesBefore + lineSize) is at or after `x` in from..to-1; `to` when none.
  int firstLineEndingAtOrAfter(double x, int from, int to) const;

  std::size_t measuredCapacity() const { return mains_.size(); }
  // Bytes held for the measured items and their lines.
  std::size_t memoryBytes() const {
    return (mains_.capacity() + lineSizes_.capacity() + prefix_.capacity()) * sizeof(double);
  }

 private:
  double computeLineSize(int line) const;
  int measuredLines() const;
  void refreshLine(int line);
  void ensurePrefix() const;

  Layout layout_;
  std::vector<double> mains_;  // NaN where nothing was measured
  std::vector<double> lineSizes_;
  mutable std::vector<double> prefix_;  // prefix_[k] = linesBefore(k) for k <= measuredLines
  mutable int prefixValidUpTo_ = 0;     // prefix_[0..prefixValidUpTo_] are current
};

}  // namespace tovik::scroll
