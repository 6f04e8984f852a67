#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::project {

// The lines of a text as the diff sees them: "\r\n" counts as "\n", the text is split at "\n"
// and one trailing empty string is dropped. An empty text has no lines.
std::vector<std::string> splitDiffLines(std::string_view text);

// One line with the line break that ended it ("\r\n", "\n", or empty for an unterminated last
// line). Splitting the same text as splitDiffLines gives the same number of lines.
struct RawLine {
  std::string text;
  std::string ending;
  bool operator==(const RawLine&) const = default;
};

std::vector<RawLine> splitRawLines(std::string_view text);

}  // namespace tovik::project
