/*
 * Measures, checks and slices UTF-8 text by offsets that count UTF-16 units.
 */
#include "quillon/editing/text_editing_value.h"

#include "base/text/utf8.h"

namespace quillon {

int TextEditingValue::length() const { return int(base::utf16Length(text)); }

bool TextEditingValue::isComposingRangeValid() const {
  // The strict start < end rejects an empty range, and start >= 0 rejects (-1, -1).
  return composing.start >= 0 && composing.start < composing.end && composing.end <= length();
}

std::string TextEditingValue::selectedText() const {
  if (!selection.isValid() || selection.isCollapsed()) return {};
  return base::utf16Substring(text, size_t(selection.start()), size_t(selection.end()));
}

}  // namespace quillon
