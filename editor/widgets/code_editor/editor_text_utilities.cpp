/*
 * Helpers for columns, words, brackets and whitespace in editor lines. Lines are stored as UTF-8,
 * but the columns taken and returned count UTF-16 units, so the functions convert or count units
 * before they index. Pure ASCII lines take a shortcut in several places, because there bytes and
 * units are the same. Cursor steps go by grapheme clusters, while word and bracket scans walk
 * single units.
 */
#include "editor/widgets/code_editor/editor_text_utilities.h"

#include <algorithm>

#include "base/text/graphemes.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

namespace {

bool editorTextIsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// UTF-16 units of a line, for the character walks of words and brackets.
std::u16string editorTextUnits(std::string_view text) { return base::toUtf16(text); }

}  // namespace

// A character above U+FFFF is four bytes but two units, and "é" as one code point is two bytes but
// one unit. The byte size is therefore right for ASCII only.
int lineLength(std::string_view text) {
  if (editorTextIsAscii(text)) return static_cast<int>(text.size());
  return static_cast<int>(base::utf16Length(text));
}

// Columns outside the line are brought to its ends first. With a two-unit character at columns 1
// and 2, the step from 1 goes to 3, never between its halves.
int nextCharacterBoundary(std::string_view text, int column) {
  const int length = lineLength(text);
  if (column >= length) return length;
  if (column < 0) column = 0;
  return static_cast<int>(base::nextGraphemeBoundary(text, static_cast<std::size_t>(column)));
}

int previousCharacterBoundary(std::string_view text, int column) {
  if (column <= 0) return 0;
  const int length = lineLength(text);
  if (column > length) column = length;
  return static_cast<int>(base::previousGraphemeBoundary(text, static_cast<std::size_t>(column)));
}

int clampToCharacterBoundary(std::string_view text, int column) {
  if (column < 1) return 0;
  const int length = lineLength(text);
  if (column >= length) return length;
  if (editorTextIsAscii(text)) return column;
  // The start of the cluster holding the column: the last boundary at or before it.
  const auto boundaries = base::graphemeBoundaries(text);
  // upper_bound finds the first boundary past the column, and the one before it starts the
  // cluster. With boundaries 0, 1, 3 and 4, column 2 finds 3 and returns 1. Column 0 was handled
  // above, so stepping back relies only on the list starting with 0.
  const auto it = std::upper_bound(boundaries.begin(), boundaries.end(), static_cast<std::size_t>(column));
  return static_cast<int>(*(it - 1));
}

// Only ASCII letters and digits count, plus the four signs listed. An accented letter therefore
// ends a word in the scans below.
bool isEditorWordChar(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
         unit == u'_' || unit == u'$' || unit == u'@' || unit == u'#';
}

std::string lineSlice(std::string_view text, int start, int end) {
  if (editorTextIsAscii(text)) {
    const auto size = static_cast<int>(text.size());
    start = std::clamp(start, 0, size);
    // Clamping end to start turns a reversed range into an empty string instead of a negative
    // length.
    end = std::clamp(end, start, size);
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  }
  return base::utf16Substring(text, static_cast<std::size_t>(std::max(start, 0)),
                              static_cast<std::size_t>(std::max(end, 0)));
}

std::string lineSliceFrom(std::string_view text, int start) {
  return lineSlice(text, start, lineLength(text));
}

std::string wordAt(const LineList& lines, DocPosition position) {
  if (position.line < 0 || static_cast<std::size_t>(position.line) >= lines.size()) return {};
  const std::u16string units = editorTextUnits(lines.at(static_cast<std::size_t>(position.line)));
  if (units.empty()) return {};
  const int length = static_cast<int>(units.size());
  int index = std::clamp(position.column, 0, length);
  // A position just after a word still belongs to it: in "foo bar", column 3 is a space, so the
  // scan starts from the last "o" and returns "foo". With no word character on either side the
  // result is empty.
  if (index == length || !isEditorWordChar(units[static_cast<std::size_t>(index)])) {
    if (index == 0 || !isEditorWordChar(units[static_cast<std::size_t>(index - 1)])) return {};
    --index;
  }
  int start = index;
  int end = index + 1;
  while (start > 0 && isEditorWordChar(units[static_cast<std::size_t>(start - 1)])) --start;
  while (end < length && isEditorWordChar(units[static_cast<std::size_t>(end)])) ++end;
  return base::fromUtf16(std::u16string_view(units).substr(static_cast<std::size_t>(start),
                                                           static_cast<std::size_t>(end - start)));
}

// Skips the rest of a word and then the spaces after it, so "foo bar" goes from column 0 to 4. At
// the end of a line it moves to the start of the next, and at the end of the last line it stays
// put. The line itself has to exist, as it is not checked here.
DocPosition wordBoundaryRight(const LineList& lines, DocPosition position) {
  const std::string_view text = lines.at(static_cast<std::size_t>(position.line));
  const std::u16string units = editorTextUnits(text);
  const int length = static_cast<int>(units.size());
  if (position.column < length) {
    int column = std::max(position.column, 0);
    const int start = column;
    while (column < length && isEditorWordChar(units[static_cast<std::size_t>(column)])) ++column;
    while (column < length && units[static_cast<std::size_t>(column)] == u' ') ++column;
    // Neither loop moved, so the column is at something like "+". Going one whole character on
    // ensures progress without splitting a cluster.
    if (column == start) column = nextCharacterBoundary(text, start);
    return {position.line, column};
  }
  if (static_cast<std::size_t>(position.line) + 1 < lines.size()) return {position.line + 1, 0};
  return position;
}

// Spaces are skipped before the word, the reverse of wordBoundaryRight, so that both directions
// stop at the start of a word. In "foo bar" column 7 goes to 4, and 4 goes to 0. From column 0 it
// moves to the end of the line above.
DocPosition wordBoundaryLeft(const LineList& lines, DocPosition position) {
  if (position.column > 0) {
    const std::string_view text = lines.at(static_cast<std::size_t>(position.line));
    const std::u16string units = editorTextUnits(text);
    int column = std::min(position.column, static_cast<int>(units.size()));
    const int start = column;
    while (column > 0 && units[static_cast<std::size_t>(column - 1)] == u' ') --column;
    while (column > 0 && isEditorWordChar(units[static_cast<std::size_t>(column - 1)])) --column;
    if (column == start) column = previousCharacterBoundary(text, start);
    return {position.line, column};
  }
  if (position.line > 0) {
    const int previous = position.line - 1;
    return {previous, lineLength(lines.at(static_cast<std::size_t>(previous)))};
  }
  return position;
}

namespace {

char16_t editorBracketPartner(char16_t bracket) {
  switch (bracket) {
    case u'(':
      return u')';
    case u')':
      return u'(';
    case u'{':
      return u'}';
    case u'}':
      return u'{';
    case u'[':
      return u']';
    case u']':
      return u'[';
    default:
      return 0;
  }
}

bool editorBracketOpens(char16_t bracket) { return bracket == u'(' || bracket == u'{' || bracket == u'['; }

}  // namespace

// Uses the bracket at the column, or else the one just before it, and scans forward from an
// opening bracket or backward from a closing one. Only brackets of the same kind are counted, and
// those inside strings or comments count too.
std::optional<DocPosition> findMatchingBracket(const LineList& lines, DocPosition position) {
  if (position.line < 0 || static_cast<std::size_t>(position.line) >= lines.size()) return std::nullopt;
  std::u16string units = editorTextUnits(lines.at(static_cast<std::size_t>(position.line)));
  const int length = static_cast<int>(units.size());
  int column = position.column;
  if (column < 0 || column >= length || editorBracketPartner(units[static_cast<std::size_t>(column)]) == 0) {
    column = position.column - 1;
    if (column < 0 || column >= length ||
        editorBracketPartner(units[static_cast<std::size_t>(column)]) == 0) {
      return std::nullopt;
    }
  }
  const char16_t bracket = units[static_cast<std::size_t>(column)];
  const char16_t partner = editorBracketPartner(bracket);
  const bool forward = editorBracketOpens(bracket);
  int depth = 0;
  int line = position.line;
  int index = column;
  while (true) {
    const int lineUnits = static_cast<int>(units.size());
    while (index >= 0 && index < lineUnits) {
      const char16_t unit = units[static_cast<std::size_t>(index)];
      // The scan begins on the bracket itself, so depth becomes 1 at once. For "(a(b))" from
      // column 0 it goes to 2 at column 2, 1 at column 4 and 0 at column 5, the match.
      if (unit == bracket) ++depth;
      if (unit == partner) {
        --depth;
        if (depth == 0) return DocPosition{line, index};
      }
      index += forward ? 1 : -1;
    }
    line += forward ? 1 : -1;
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return std::nullopt;
    units = editorTextUnits(lines.at(static_cast<std::size_t>(line)));
    // Backward on an empty line this gives -1, which the inner loop's test rejects, so the scan
    // goes on to the next line.
    index = forward ? 0 : static_cast<int>(units.size()) - 1;
  }
}

// Whitespace is as JavaScript defines it, so a no-break space counts as well. The result is a
// column, and a line of whitespace only gives its whole length.
int leadingWhitespaceLength(std::string_view text) {
  std::size_t offset = 0;
  int units = 0;
  while (offset < text.size()) {
    std::size_t next = offset;
    const char32_t codePoint = base::decodeCodePoint(text, next);
    if (!base::isJsWhitespace(codePoint)) break;
    units += codePoint > 0xFFFF ? 2 : 1;
    offset = next;
  }
  return units;
}

int trailingContentEnd(std::string_view text) {
  const std::u32string codePoints = base::toCodePoints(text);
  int units = 0;
  int end = 0;
  // end moves only when a non-whitespace character has been counted, so it stops just after the
  // last one: "ab  " gives 2, and a blank line gives 0.
  for (const char32_t codePoint : codePoints) {
    units += codePoint > 0xFFFF ? 2 : 1;
    if (!base::isJsWhitespace(codePoint)) end = units;
  }
  return end;
}

}  // namespace tovik::editor
