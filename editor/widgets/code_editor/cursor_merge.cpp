/*
 * Reduces a cursor list in one pass: after a stable sort by caret, each later cursor is compared
 * only with the last one kept, which is either widened to cover it or followed by it. A list of at
 * most one cursor comes back unchanged.
 */
#include "editor/widgets/code_editor/cursor_merge.h"

#include <algorithm>

namespace tovik::editor {

namespace {

bool cursorSelectionsOverlap(const CursorState& a, const CursorState& b) {
  const DocSelection x = a.selection();
  const DocSelection y = b.selection();
  // Both comparisons are strict, so selections that only touch stay apart: columns 0 to 3 and 3 to
  // 6 of one line fail the second test, as 3 is not below 3.
  return comparePositions(x.first(), y.last()) < 0 && comparePositions(y.first(), x.last()) < 0;
}

CursorState mergeOverlappingCursors(const CursorState& a, const CursorState& b) {
  const DocSelection x = a.selection();
  const DocSelection y = b.selection();
  const DocPosition first = comparePositions(x.first(), y.first()) <= 0 ? x.first() : y.first();
  const DocPosition last = comparePositions(x.last(), y.last()) >= 0 ? x.last() : y.last();
  return {last, first};
}

}  // namespace

std::vector<CursorState> mergeCursors(std::vector<CursorState> cursors) {
  if (cursors.size() <= 1) return cursors;
  std::stable_sort(cursors.begin(), cursors.end(), [](const CursorState& a, const CursorState& b) {
    return comparePositions(a.position, b.position) < 0;
  });
  std::vector<CursorState> merged;
  merged.reserve(cursors.size());
  merged.push_back(cursors.front());
  for (std::size_t i = 1; i < cursors.size(); ++i) {
    const CursorState& next = cursors[i];
    CursorState& last = merged.back();
    if (next.position == last.position ||
        (!last.isCollapsed() && !next.isCollapsed() && cursorSelectionsOverlap(last, next))) {
      last = mergeOverlappingCursors(last, next);
    } else {
      merged.push_back(next);
    }
  }
  return merged;
}

}  // namespace tovik::editor
