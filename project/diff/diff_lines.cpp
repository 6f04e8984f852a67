/*
 * Cuts a text at each "\n" into lines that keep their own break, and derives the plain line list
 * from the same split, so an index means the same line in both.
 */
#include "project/diff/diff_lines.h"

namespace tovik::project {

std::vector<RawLine> splitRawLines(std::string_view text) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back({std::string(text.substr(start)), ""});
      break;
    }
    // The nl > start test keeps the look-back inside the current line; "a\r\nb" gives {"a",
    // "\r\n"} and {"b", ""}.
    if (nl > start && text[nl - 1] == '\r') {
      lines.push_back({std::string(text.substr(start, nl - 1 - start)), "\r\n"});
    } else {
      lines.push_back({std::string(text.substr(start, nl - start)), "\n"});
    }
    start = nl + 1;
  }
  return lines;
}

std::vector<std::string> splitDiffLines(std::string_view text) {
  std::vector<std::string> lines;
  for (auto& raw : splitRawLines(text)) lines.push_back(std::move(raw.text));
  return lines;
}

}  // namespace tovik::project
