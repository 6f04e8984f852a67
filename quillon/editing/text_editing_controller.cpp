/*
 * Changes the controller's value and turns it into spans for display. Each change builds a whole
 * TextEditingValue and hands it to setValue once, so listeners never see new text with an old
 * selection or composing range.
 */
#include "quillon/editing/text_editing_controller.h"

#include <stdexcept>

#include "base/text/utf8.h"

namespace quillon {

TextEditingController::TextEditingController(std::string text)
    : ValueNotifier(TextEditingValue{std::move(text), TextSelection::collapsed(-1), kNoTextRange}) {}

void TextEditingController::setText(std::string text) {
  setValue(TextEditingValue{std::move(text), TextSelection::collapsed(-1), kNoTextRange});
}

void TextEditingController::setSelection(TextSelection selection) {
  const int length = value().length();
  // An offset equal to the length is allowed, being the caret after the last character. The throw
  // comes before any change, so the old value stays.
  if (selection.baseOffset > length || selection.extentOffset > length)
    throw std::invalid_argument("invalid text selection: " + std::to_string(selection.baseOffset) + ".." +
                                std::to_string(selection.extentOffset) + " in a text of " +
                                std::to_string(length));
  TextEditingValue next = value();
  // Both edges count as inside: with composing 2..5, a caret at 5 keeps the composition and one at
  // 6 ends it.
  next.selection = selection;
  // A selection outside the composing range ends the composition.
  if (next.isComposingRangeValid() &&
      (selection.start() < next.composing.start || selection.end() > next.composing.end))
    next.composing = kNoTextRange;
  setValue(std::move(next));
}

void TextEditingController::clearComposing() {
  TextEditingValue next = value();
  next.composing = kNoTextRange;
  setValue(std::move(next));
}

TextSpan TextEditingController::buildTextSpan(const TextStyle& style, bool withComposing) const {
  return composingTextSpan(text(), style, withComposing ? value().composing : kNoTextRange);
}

TextSpan composingTextSpan(const std::string& text, const TextStyle& style, TextRange composing) {
  TextSpan root;
  root.style = style;
  const int length = int(base::utf16Length(text));
  if (composing.start < 0 || composing.start >= composing.end || composing.end > length) {
    root.text = text;
    return root;
  }
  TextStyle underlined;
  TextDecoration decoration;
  decoration.underline = true;
  underlined.decoration = decoration;
  // The three pieces join up to the whole text, so offsets into the spans match those into the
  // text. Offsets are UTF-16 units: "héllo" with composing 1..3 splits into "h", "él" and "lo".
  root.children.push_back({base::utf16Substring(text, 0, size_t(composing.start)), {}, {}});
  root.children.push_back(
      {base::utf16Substring(text, size_t(composing.start), size_t(composing.end)), underlined, {}});
  root.children.push_back({base::utf16Substring(text, size_t(composing.end), size_t(length)), {}, {}});
  return root;
}

}  // namespace quillon
