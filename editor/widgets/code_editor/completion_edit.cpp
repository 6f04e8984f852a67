/*
 * Classifies typed characters for completion and computes the single-line replacement that inserts
 * an accepted item. Columns count UTF-16 units, while the string tests look at bytes.
 */
#include "editor/widgets/code_editor/completion_edit.h"

#include "base/text/ascii.h"
#include "base/text/utf8.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"

namespace tovik::editor {

bool isCompletionTriggerChar(std::string_view text) {
  // The size is in bytes, so a non-ASCII character, which takes several, is refused here.
  if (text.size() != 1) return false;
  const char c = text[0];
  return base::isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         std::string_view("_*$@#{:").find(c) != std::string_view::npos;
}

bool isIdleCompletionChar(std::string_view text) { return text == " " || text == "\t"; }

bool isCompletionPrefixChar(char16_t unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
         unit == u'_' || unit == u'$' || unit == u'@' || unit == u'#';
}

CompletionEdit computeCompletionEdit(int end, const std::string& insertText, const std::string& lineText, bool nested,
                                     int start) {
  if (nested) {
    const std::string before = lineSlice(lineText, 0, start);
    const int contentEnd = trailingContentEnd(before);
    if (contentEnd > 0) {
      const int indent = leadingWhitespaceLength(lineText) + 2;
      // Starting at contentEnd instead of start also removes what lies between them. A line with 2
      // leading whitespace columns gets its item after 4 spaces.
      return {contentEnd, end, "\n" + std::string(static_cast<std::size_t>(indent), ' ') + insertText};
    }
  }
  return {start, end, insertText};
}

}  // namespace tovik::editor
