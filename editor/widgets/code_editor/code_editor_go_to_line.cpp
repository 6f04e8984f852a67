// Go to line: the bar above the text and the jump behind it.
#include <charconv>

#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"

namespace tovik::editor {

// The input connection is closed before the bar shows, so that what is typed next does not reach
// the document.
void CodeEditorWidgetState::openGoToLine() {
  if (context_.closeInputConnection) context_.closeInputConnection();
  goToLineOpen_ = true;
  rebuild();
}

void CodeEditorWidgetState::closeGoToLine() {
  goToLineOpen_ = false;
  rebuild();
  if (context_.requestFocus) context_.requestFocus();
  if (context_.openInputConnection) context_.openInputConnection();
}

// Takes a 1-based number and clamps it: in 50 lines, 0 gives the first line and 99 the last, index
// 49.
void CodeEditorWidgetState::goToLine(int lineNumber) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) return;
  const int target = std::clamp(lineNumber - 1, 0, doc->lineCount() - 1);
  doc->setCursor({target, 0});
  if (context_.ensureCursorVisible) context_.ensureCursorVisible();
}

// Jumps only when the whole field is one number from 1 to the line count; "12x", " 12" and an
// empty field fail the checks. The bar closes either way.
void CodeEditorWidgetState::submitGoToLine(const std::string& fieldText) {
  const std::shared_ptr<EditorDocument> doc = document();
  int number = 0;
  const char* first = fieldText.data();
  const char* last = first + fieldText.size();
  const auto [end, error] = std::from_chars(first, last, number);
  if (doc && error == std::errc() && end == last && number >= 1 && number <= doc->lineCount()) goToLine(number);
  closeGoToLine();
}

}  // namespace tovik::editor
