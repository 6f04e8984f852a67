/*
 * Splits a text into lines by recording the byte after each line feed, and measures how far a line
 * is indented. TextLines holds a view, so the text must outlive it.
 */
#include "analysis/source/text_lines.h"

#include <algorithm>

#include "analysis/source/script_text.h"
#include "base/text/utf8.h"

namespace tovik::analysis {

TextLines::TextLines(std::string_view text) : text_(text) {
  // An empty text thus has one empty line, and "a\n" has two.
  starts_.push_back(0);
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
    starts_.push_back(i + 1);
  }
}

std::string_view TextLines::line(std::size_t index) const {
  const std::size_t start = starts_[index];
  const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] - 1 : text_.size();
  return text_.substr(start, end - start);
}

std::size_t TextLines::lineAt(std::size_t byteOffset) const {
  // Finds the first line that starts beyond the offset; the one before it holds the offset. The
  // entry 0 keeps the subtraction from going below zero.
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), byteOffset);
  return static_cast<std::size_t>(it - starts_.begin()) - 1;
}

std::size_t scriptIndentOf(std::string_view line) {
  std::size_t count = 0;
  // The count rises once per character, not per byte: a two-byte no-break space and a space make
  // 2.
  for (std::size_t offset = 0; offset < line.size(); ++count) {
    const auto byte = static_cast<unsigned char>(line[offset]);
    if (byte == ' ') {
      ++offset;
      continue;
    }
    if (!isScriptWhitespace(base::decodeCodePoint(line, offset))) break;
  }
  return count;
}

bool isBlankScriptLine(std::string_view line) { return skipScriptWhitespace(line, 0) == line.size(); }

}  // namespace tovik::analysis

namespace tovik::analysis {

std::size_t spaceTabIndentOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? line.size() : first;
}

}  // namespace tovik::analysis
