/*
 * Keeps undo and redo as two stacks of whole values; each step moves the current value onto the
 * opposite stack.
 */
#include "quillon/editing/text_editing_history.h"

namespace quillon {

void TextEditingHistory::record(const TextEditingValue& before, const TextEditingValue& after, EditKind kind) {
  // Typing joins the last step only if nothing changed the value in between, so a, b, c typed in a
  // row undo together.
  const bool continues = kind == EditKind::typing && grouping_ && before == lastAfter_;
  if (!continues) {
    undo_.push_back(before);
    if (undo_.size() > capacity_) undo_.erase(undo_.begin());
  }
  redo_.clear();
  grouping_ = kind == EditKind::typing;
  lastAfter_ = after;
}

std::optional<TextEditingValue> TextEditingHistory::undo(const TextEditingValue& current) {
  grouping_ = false;
  if (undo_.empty()) return std::nullopt;
  redo_.push_back(current);
  TextEditingValue v = std::move(undo_.back());
  undo_.pop_back();
  return v;
}

std::optional<TextEditingValue> TextEditingHistory::redo(const TextEditingValue& current) {
  grouping_ = false;
  if (redo_.empty()) return std::nullopt;
  undo_.push_back(current);
  TextEditingValue v = std::move(redo_.back());
  redo_.pop_back();
  return v;
}

}  // namespace quillon
