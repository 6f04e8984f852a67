#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "editor/widgets/code_editor/doc_position.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

// One undo step as whole-state snapshots. The line lists share their storage with the
// document's, so a step costs what the edit after it copied, not the text.
struct EditOp {
  LineList linesBefore;
  std::vector<CursorState> cursorsBefore;
  // Empty in a step recorded by `push`.
  std::vector<CursorState> cursorsAfter;
  LineList linesAfter;
  bool hasAfter = false;
};

class UndoStack {
 public:
  using Snapshot = std::pair<LineList, std::vector<CursorState>>;
  static constexpr std::size_t kLimit = 200;

  UndoStack(std::function<Snapshot()> takeSnapshot,
            std::function<void(const LineList&, const std::vector<CursorState>&)> restoreSnapshot);

  void push();
  bool undo();
  bool redo();
  void clear();

  const std::deque<EditOp>& undoEntries() const { return undoEntries_; }
  const std::vector<EditOp>& redoEntries() const { return redoEntries_; }

 private:
  std::function<Snapshot()> takeSnapshot_;
  std::function<void(const LineList&, const std::vector<CursorState>&)> restoreSnapshot_;
  std::deque<EditOp> undoEntries_;
  std::vector<EditOp> redoEntries_;
};

}  // namespace tovik::editor
