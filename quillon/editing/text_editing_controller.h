#pragma once

#include <string>

#include "quillon/editing/text_editing_value.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/painting/text_style.h"

namespace quillon {

// Holds what an editable text shows and tells its listeners of every change; the text field
// that owns it reads and writes the text, the selection and the composing range through it.
class TextEditingController : public ValueNotifier<TextEditingValue> {
 public:
  explicit TextEditingController(std::string text = {});
  explicit TextEditingController(TextEditingValue value) : ValueNotifier(std::move(value)) {}

  const std::string& text() const { return value().text; }
  // Replaces the text: the selection becomes invalid and composing ends.
  void setText(std::string text);
  const TextSelection& selection() const { return value().selection; }
  // Throws std::invalid_argument for a selection that lies outside the text.
  void setSelection(TextSelection selection);
  void clear() { setText({}); }
  void clearComposing();

  // The text as spans in `style`, the composing range underlined when `withComposing`.
  TextSpan buildTextSpan(const TextStyle& style, bool withComposing) const;
};

// Spans of `text` in `style` with the range `composing` underlined (when it is a range of the text).
TextSpan composingTextSpan(const std::string& text, const TextStyle& style, TextRange composing);

}  // namespace quillon
