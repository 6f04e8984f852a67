/*
 * Derives from the file paths of a plan the folders they need, each listed once and shallower ones
 * first.
 */
#include "project/templates/scaffold_plan.h"

#include <algorithm>
#include <unordered_set>

namespace tovik::project {

std::vector<std::string> ScaffoldPlan::directories() const {
  std::vector<std::pair<std::size_t, std::string>> folders;
  std::unordered_set<std::string> seen;
  for (const auto& file : files) {
    const auto lastSlash = file.path.rfind('/');
    // A file directly in the project folder needs no folder of its own.
    if (lastSlash == std::string::npos) continue;
    const std::string_view parent = std::string_view(file.path).substr(0, lastSlash);
    std::string folder;
    std::size_t segments = 0;
    std::size_t start = 0;
    // Grows the folder piece by piece: for "a/b/c.txt" the parent "a/b" yields "a" with one
    // segment, then "a/b" with two. Empty pieces are skipped, so "a//b" becomes "a/b".
    while (start <= parent.size()) {
      const auto end = std::min(parent.find('/', start), parent.size());
      const std::string_view piece = parent.substr(start, end - start);
      start = end + 1;
      if (piece.empty()) continue;
      if (!folder.empty()) folder += '/';
      folder += piece;
      ++segments;
      if (seen.insert(folder).second) folders.emplace_back(segments, folder);
    }
  }
  // Sorting by depth puts parents first, and stability keeps folders of equal depth in order of
  // first appearance: "x/y/1" and "z/2" give x, z, x/y.
  std::stable_sort(folders.begin(), folders.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> result;
  result.reserve(folders.size());
  for (auto& [segments, folder] : folders) result.push_back(std::move(folder));
  return result;
}

}  // namespace tovik::project
