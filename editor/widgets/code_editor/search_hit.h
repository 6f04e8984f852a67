#pragma once

namespace tovik::editor {

// One hit of a text search: a zero-based line and the UTF-16 columns [start, end).
struct SearchHit {
  int line = 0;
  int start = 0;
  int end = 0;

  bool operator==(const SearchHit&) const = default;
};

}  // namespace tovik::editor
