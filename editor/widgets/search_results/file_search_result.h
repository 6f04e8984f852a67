#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tovik::editor {

// One match of find in files: a zero-based line and the UTF-16 columns [start, end) of the hit.
// The matches of one line share its text.
struct FileSearchMatch {
  int line = 0;
  int start = 0;
  int end = 0;
  std::shared_ptr<const std::string> lineText;
};

// One file with its matches, in line order.
struct FileSearchResult {
  std::string path;
  std::vector<FileSearchMatch> matches;
};

// What a match row shows: the line without its leading blanks and, when it is long, only the
// part around the hit between "…" marks; the highlight in UTF-16 columns of `text`.
struct MatchExcerpt {
  std::string text;
  int highlightStart = 0;
  int highlightEnd = 0;
  bool operator==(const MatchExcerpt&) const = default;
};

MatchExcerpt matchLineExcerpt(const FileSearchMatch& match, int maxColumns = 160);

}  // namespace tovik::editor
