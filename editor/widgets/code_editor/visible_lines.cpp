/*
 * Maps rows to document lines and back by binary search over the hidden runs, each stored with the
 * running total of hidden lines.
 */
#include "editor/widgets/code_editor/visible_lines.h"

#include <algorithm>
#include <iterator>

namespace tovik::editor {

VisibleLines::VisibleLines(int lineCount, std::vector<Hidden> hidden) : lineCount_(lineCount) {
  runs_.reserve(hidden.size());
  int total = 0;
  for (const Hidden& run : hidden) {
    total += run.end - run.first;
    runs_.push_back({run, total});
  }
}

int VisibleLines::lineAt(int row) const {
  // The first run that starts below the row's line: the runs before it are all above the row.
  const auto after = std::partition_point(runs_.begin(), runs_.end(), [&](const Run& run) {
    const int rowsAbove = run.lines.first - (run.hiddenThrough - (run.lines.end - run.lines.first));
    return rowsAbove <= row;
  });
  return row + hiddenBefore(static_cast<std::size_t>(after - runs_.begin()));
}

std::optional<int> VisibleLines::rowOf(int line) const {
  if (line < 0 || line >= lineCount_) return std::nullopt;
  const auto after = std::partition_point(runs_.begin(), runs_.end(),
                                          [&](const Run& run) { return run.lines.first <= line; });
  // Only the last run starting at or before the line can hide it, as runs are ascending and apart.
  if (after != runs_.begin() && std::prev(after)->lines.end > line) return std::nullopt;
  return line - hiddenBefore(static_cast<std::size_t>(after - runs_.begin()));
}

}  // namespace tovik::editor
