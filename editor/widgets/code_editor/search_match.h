#pragma once

namespace tovik::editor {

// A match of the search bar in the searched document: zero-based line, UTF-16 columns [start, end).
struct SearchMatch {
  int line = 0;
  int start = 0;
  int end = 0;

  bool operator==(const SearchMatch&) const = default;
};

// Where the next search should find its current match (after a replacement).
struct DocPositionHint {
  int line = 0;
  int column = 0;
};

}  // namespace tovik::editor
