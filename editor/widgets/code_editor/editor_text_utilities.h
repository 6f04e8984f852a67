#pragma once

// Text helpers that cursor moves and edits share, over UTF-8 lines with UTF-16 columns.
// They are free functions so the view can use them on any text.

#include <optional>
#include <string>
#include <string_view>

#include "editor/widgets/code_editor/doc_position.h"

namespace tovik::editor {

class LineList;

// UTF-16 length of a line.
int lineLength(std::string_view text);

int nextCharacterBoundary(std::string_view text, int column);
int previousCharacterBoundary(std::string_view text, int column);
// Start of the grapheme cluster holding the column; 0 below 1, the length at or past the end.
int clampToCharacterBoundary(std::string_view text, int column);

// "[a-zA-Z0-9_$@#]": the signs belong to the names they introduce.
bool isEditorWordChar(char16_t unit);

std::string wordAt(const LineList& lines, DocPosition position);
DocPosition wordBoundaryLeft(const LineList& lines, DocPosition position);
DocPosition wordBoundaryRight(const LineList& lines, DocPosition position);
std::optional<DocPosition> findMatchingBracket(const LineList& lines, DocPosition position);

// The UTF-16 units [start, end) of a line; cutting a surrogate pair keeps the half.
std::string lineSlice(std::string_view text, int start, int end);
std::string lineSliceFrom(std::string_view text, int start);

// Leading white space (the `\s` class) of a text, as UTF-16 units.
int leadingWhitespaceLength(std::string_view text);
// Column after the last non-white-space character (0 for a blank text).
int trailingContentEnd(std::string_view text);

}  // namespace tovik::editor
