#pragma once

#include <string>

#include "quillon/editing/text_selection.h"

namespace quillon {

// The state of an editable text: its text, the selection and the range the input method is
// still composing. Offsets count UTF-16 units; a range of (-1, -1) is no range.
struct TextEditingValue {
  std::string text;
  TextSelection selection = TextSelection::collapsed(-1);
  TextRange composing{-1, -1};

  // The composing range when it lies inside the text and is not empty.
  bool isComposingRangeValid() const;
  // The selected text; empty for an invalid or collapsed selection.
  std::string selectedText() const;
  int length() const;
  bool operator==(const TextEditingValue&) const = default;
};

inline constexpr TextRange kNoTextRange{-1, -1};

}  // namespace quillon
