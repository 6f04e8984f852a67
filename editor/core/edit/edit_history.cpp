/*
 * Keeps committed edits on two stacks, newest at the back; undo and redo move a record from one to
 * the other, so stepping leaves the total unchanged.
 */
#include "editor/core/edit/edit_history.h"

#include <algorithm>

namespace tovik::editor {

void EditHistory::record(EditRecord record) {
  undo_.push_back(std::move(record));
  // The 51st record pushes out the oldest.
  if (undo_.size() > kCapacity) undo_.erase(undo_.begin());
  // A new edit ends the line of undone edits, which can't be redone after it.
  redo_.clear();
}

std::optional<EditRecord> EditHistory::popUndo() {
  if (undo_.empty()) return std::nullopt;
  EditRecord record = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(record);
  return record;
}

std::optional<EditRecord> EditHistory::popRedo() {
  if (redo_.empty()) return std::nullopt;
  EditRecord record = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(record);
  return record;
}

void EditHistory::forgetFile(const std::string& file) {
  auto ofFile = [&](const EditRecord& record) { return record.file == file; };
  std::erase_if(undo_, ofFile);
  std::erase_if(redo_, ofFile);
}

}  // namespace tovik::editor
