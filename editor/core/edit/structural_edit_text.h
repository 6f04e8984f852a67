#pragma once

// Line, block and value scanning over a document's text. Offsets are byte offsets into the
// UTF-8 text; every character these functions look at is ASCII, so they never split a
// code point.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::editor::structural_text {

struct LineRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const LineRange&) const = default;
};

// One named parameter of a line: the name's first character, just after the colon, just
// after the value.
struct ParamSpan {
  std::string name;
  std::size_t start = 0;
  std::size_t valueStart = 0;
  std::size_t valueEnd = 0;
};

struct ArgumentSpan {
  std::size_t start = 0;
  std::size_t end = 0;
};

std::size_t lineStart(std::string_view s, std::size_t i);
std::size_t lineEnd(std::string_view s, std::size_t i);
std::size_t afterLineEnd(std::string_view s, std::size_t i);
LineRange headerLineRange(std::string_view s, std::size_t offset);
int leadingSpaces(std::string_view line);
int indentOf(std::string_view s, std::size_t offset);
bool isCommentLine(std::string_view line);
bool isBlankLine(std::string_view line);
// The element's line together with the comment lines written right above it.
std::size_t blockStart(std::string_view s, std::size_t offset);
// The lines nested deeper than the line starting at lineStart; trailing blank lines excluded.
LineRange nestedLinesRange(std::string_view s, std::size_t lineStartOffset);
// A block line exactly two spaces deeper than the line starting at lineStart.
std::optional<LineRange> findBlockLine(std::string_view s, std::string_view name, std::size_t lineStartOffset);

std::size_t skipValue(std::string_view s, std::size_t start, std::size_t end);
std::vector<ParamSpan> scanParams(std::string_view s, std::size_t start, std::size_t end);
std::vector<ArgumentSpan> scanArguments(std::string_view s, std::size_t start, std::size_t end);
// Whether an already trimmed text is exactly one value.
bool isWholeValue(std::string_view v);

std::string_view trimmed(std::string_view text);
std::string_view trimmedStart(std::string_view text);
// Shifts every non-blank line right (delta > 0) or left by up to -delta spaces.
std::string reindent(std::string_view text, int delta);
std::string spaces(int count);

}  // namespace tovik::editor::structural_text
