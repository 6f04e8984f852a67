#pragma once

#include <string>

namespace tovik::editor {

// One hit of a text search: a zero-based line and the UTF-16 columns [start, end).
struct SearchHit {
  int line = 0;
  int start = 0;
  int end = 0;

  bool operator==(const SearchHit&) const = default;
  // "SearchHit(line=2, 4..7)".
  std::string toString() const {
    return "SearchHit(line=" + std::to_string(line) + ", " + std::to_string(start) + ".." + std::to_string(end) + ")";
  }
};

}  // namespace tovik::editor
