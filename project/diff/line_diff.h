#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::project {

// One contiguous change; never has both lists empty.
struct DiffHunk {
  int oldStart = 0;
  int newStart = 0;
  std::vector<std::string> removedLines;
  std::vector<std::string> addedLines;
  bool operator==(const DiffHunk&) const = default;
};

struct LineDiff {
  std::vector<DiffHunk> hunks;
  int linesAdded = 0;
  int linesRemoved = 0;
  bool operator==(const LineDiff&) const = default;
};

// Beyond this many lines on either side the texts are not compared: one hunk replaces all.
inline constexpr std::size_t kDiffLineLimit = 20000;

LineDiff diffLines(std::string_view oldText, std::string_view newText);
LineDiff diffLineLists(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines);

}  // namespace tovik::project
