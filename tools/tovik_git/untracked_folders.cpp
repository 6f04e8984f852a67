#include "tools/tovik_git/untracked_folders.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tovik_git {
namespace {

constexpr std::size_t kFoldAbove = 1000;

// "a/", "a/b/" of every entry's path: the folders that hold something tracked.
std::unordered_set<std::string> trackedFolders(git_index* index) {
  std::unordered_set<std::string> folders;
  const std::size_t count = git_index_entrycount(index);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string path = git_index_get_byindex(index, i)->path;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
      folders.insert(path.substr(0, slash + 1));
  }
  return folders;
}

// The outermost folder of the path that holds nothing tracked, or none.
std::string untrackedFolderOf(const std::string& path, const std::unordered_set<std::string>& tracked) {
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash + 1);
    if (tracked.count(folder) == 0) return folder;
  }
  return {};
}

}  // namespace

std::vector<StatusRow> foldUntrackedFolders(git_index* index, std::vector<StatusRow> rows) {
  const std::unordered_set<std::string> tracked = trackedFolders(index);
  // A few new files keep their own rows (a new screen, a new strings file): only a folder of more
  // than a person reads is folded.
  std::unordered_map<std::string, std::size_t> inFolder;
  for (const StatusRow& row : rows)
    if (row.flags == GIT_STATUS_WT_NEW && !row.path.ends_with('/'))
      if (std::string folder = untrackedFolderOf(row.path, tracked); !folder.empty()) ++inFolder[folder];
  std::vector<StatusRow> out;
  out.reserve(rows.size());
  std::unordered_set<std::string> folded;
  for (StatusRow& row : rows) {
    // A repository of its own ("vendor/lib/") keeps its row: the studio leaves it out by that name.
    if (row.flags != GIT_STATUS_WT_NEW || row.path.ends_with('/')) {
      out.push_back(std::move(row));
      continue;
    }
    std::string folder = untrackedFolderOf(row.path, tracked);
    if (folder.empty() || inFolder[folder] <= kFoldAbove) {
      out.push_back(std::move(row));
    } else if (folded.insert(folder).second) {
      row.path = std::move(folder);
      out.push_back(std::move(row));
    }
  }
  return out;
}

}  // namespace tovik_git
