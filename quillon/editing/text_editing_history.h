#pragma once

#include <optional>
#include <vector>

#include "quillon/editing/text_editing_value.h"

namespace quillon {

enum class EditKind { typing, other };

// The undo and redo steps of an editable text. Typing that goes on from where the last typed
// text ended stays one step; any other edit, or a move of the caret, starts a new one.
class TextEditingHistory {
 public:
  explicit TextEditingHistory(size_t capacity = 100) : capacity_(capacity) {}

  // An edit that changed the text from `before` to `after`; clears what could be redone.
  void record(const TextEditingValue& before, const TextEditingValue& after, EditKind kind);
  // The next typing starts a step of its own.
  void breakGroup() { grouping_ = false; }
  // The value to show for an undo or redo from `current`, or nothing when there is none.
  std::optional<TextEditingValue> undo(const TextEditingValue& current);
  std::optional<TextEditingValue> redo(const TextEditingValue& current);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

 private:
  size_t capacity_;
  std::vector<TextEditingValue> undo_, redo_;
  TextEditingValue lastAfter_;
  bool grouping_ = false;
};

}  // namespace quillon
