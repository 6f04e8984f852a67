/*
 * Compares two lists of lines and groups the differences into hunks. Equal lines get equal integer
 * ids, a shortest edit script pairs them up, and whatever lies between two pairs becomes a hunk
 * with zero-based starts in both lists.
 */
#include "project/diff/line_diff.h"

#include <unordered_map>

#include "project/diff/diff_lines.h"
#include "project/diff/lcs_pairs.h"

namespace tovik::project {
namespace {

// Lines become small integers so the comparison loop compares integers, not strings.
void internLines(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                 std::vector<int>& oldIds, std::vector<int>& newIds) {
  std::unordered_map<std::string_view, int> ids;
  ids.reserve(oldLines.size() + newLines.size());
  auto idOf = [&](const std::string& line) {
    // A new line takes the next free id and a known one keeps its own: old {a, b, a} and new {b,
    // c} become 0 1 0 and 1 2. The keys are views into both lists, so the lists must not change
    // while the map is in use.
    auto [it, inserted] = ids.emplace(line, static_cast<int>(ids.size()));
    return it->second;
  };
  oldIds.reserve(oldLines.size());
  newIds.reserve(newLines.size());
  for (const auto& line : oldLines) oldIds.push_back(idOf(line));
  for (const auto& line : newLines) newIds.push_back(idOf(line));
}

}  // namespace

LineDiff diffLineLists(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines) {
  LineDiff diff;
  if (oldLines.size() > kDiffLineLimit || newLines.size() > kDiffLineLimit) {
    diff.hunks.push_back({0, 0, oldLines, newLines});
    diff.linesRemoved = static_cast<int>(oldLines.size());
    diff.linesAdded = static_cast<int>(newLines.size());
    return diff;
  }
  std::vector<int> oldIds, newIds;
  internLines(oldLines, newLines, oldIds, newIds);
  const auto pairs = lcsPairsByIndex(oldIds.size(), newIds.size(),
                                     [&](std::size_t i, std::size_t j) { return oldIds[i] == newIds[j]; });
  std::size_t oldPos = 0, newPos = 0;
  // Turns everything between the last pair and (i, j) into one hunk; directly adjacent pairs leave
  // nothing and add none. For {a, b, c} and {a, x, c} the pairs are (0, 0) and (2, 2), giving one
  // hunk at 1, 1 that removes b and adds x.
  auto close = [&](std::size_t i, std::size_t j) {
    if (i == oldPos && j == newPos) return;
    DiffHunk hunk;
    hunk.oldStart = static_cast<int>(oldPos);
    hunk.newStart = static_cast<int>(newPos);
    hunk.removedLines.assign(oldLines.begin() + static_cast<std::ptrdiff_t>(oldPos),
                             oldLines.begin() + static_cast<std::ptrdiff_t>(i));
    hunk.addedLines.assign(newLines.begin() + static_cast<std::ptrdiff_t>(newPos),
                           newLines.begin() + static_cast<std::ptrdiff_t>(j));
    diff.linesRemoved += static_cast<int>(hunk.removedLines.size());
    diff.linesAdded += static_cast<int>(hunk.addedLines.size());
    diff.hunks.push_back(std::move(hunk));
  };
  for (const auto& [i, j] : pairs) {
    close(i, j);
    oldPos = i + 1;
    newPos = j + 1;
  }
  // The ends of both lists act as a final pair; without this call, changes after the last match
  // would be lost.
  close(oldLines.size(), newLines.size());
  return diff;
}

LineDiff diffLines(std::string_view oldText, std::string_view newText) {
  return diffLineLists(splitDiffLines(oldText), splitDiffLines(newText));
}

}  // namespace tovik::project
