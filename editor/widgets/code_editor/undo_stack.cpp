/*
 * Keeps two histories of snapshots and moves steps between them, reaching the document only
 * through the two callbacks. push() has to run before an edit, because it records the present
 * state as the one to return to; the state after the edit is captured when the step is undone.
 */
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {

UndoStack::UndoStack(std::function<Snapshot()> takeSnapshot,
                     std::function<void(const LineList&, const std::vector<CursorState>&)> restoreSnapshot)
    : takeSnapshot_(std::move(takeSnapshot)), restoreSnapshot_(std::move(restoreSnapshot)) {}

void UndoStack::push() {
  auto [lines, cursors] = takeSnapshot_();
  undoEntries_.push_back(EditOp{std::move(lines), std::move(cursors), {}, LineList(), false});
  if (undoEntries_.size() > kLimit) undoEntries_.pop_front();
  // A new edit departs from the undone states, so they can no longer be redone.
  redoEntries_.clear();
}

bool UndoStack::undo() {
  if (undoEntries_.empty()) return false;
  EditOp entry = std::move(undoEntries_.back());
  undoEntries_.pop_back();
  // Must precede the restore, which replaces the state that redo will need.
  auto [lines, cursors] = takeSnapshot_();
  entry.linesAfter = std::move(lines);
  entry.cursorsAfter = std::move(cursors);
  entry.hasAfter = true;
  redoEntries_.push_back(std::move(entry));
  const EditOp& recorded = redoEntries_.back();
  restoreSnapshot_(recorded.linesBefore, recorded.cursorsBefore);
  return true;
}

bool UndoStack::redo() {
  if (redoEntries_.empty()) return false;
  EditOp entry = std::move(redoEntries_.back());
  redoEntries_.pop_back();
  undoEntries_.push_back(std::move(entry));
  const EditOp& recorded = undoEntries_.back();
  restoreSnapshot_(recorded.linesAfter, recorded.cursorsAfter);
  return true;
}

void UndoStack::clear() {
  undoEntries_.clear();
  redoEntries_.clear();
}

}  // namespace tovik::editor
