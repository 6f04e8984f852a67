#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tovik::editor {

// The lines a document shows, row by row, kept as the runs its folds hide: a large document
// with few folds costs a few entries, not one per line.
class VisibleLines {
 public:
  // Runs are [first, end), ascending and apart, inside [0, lineCount).
  struct Hidden {
    int first = 0;
    int end = 0;
  };

  VisibleLines() = default;
  VisibleLines(int lineCount, std::vector<Hidden> hidden);

  int size() const { return lineCount_ - hiddenBefore(runs_.size()); }
  bool empty() const { return size() == 0; }
  // The line shown on a row in [0, size()).
  int lineAt(int row) const;
  // The row showing the line; none for a hidden line or one outside the document.
  std::optional<int> rowOf(int line) const;

 private:
  int hiddenBefore(std::size_t run) const { return run == 0 ? 0 : runs_[run - 1].hiddenThrough; }

  struct Run {
    Hidden lines;
    // Hidden lines in this run and those before it.
    int hiddenThrough = 0;
  };
  int lineCount_ = 0;
  std::vector<Run> runs_;
};

}  // namespace tovik::editor
