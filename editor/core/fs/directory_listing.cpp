/*
 * Reads a folder's subtree into nested FileEntry values for the file tree. listDirectoryTree trims
 * the folder, parses the filter and starts a DirectoryListingRun, which calls itself for each real
 * subfolder. The run's root, suffixes and cancel flag stay fixed through the recursion.
 */
#include "editor/core/fs/directory_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/files/root_path.h"
#include "editor/core/fs/file_entry.h"

namespace tovik::editor {
namespace {

struct DirectoryListingRun {
  // A link to a folder out of it (a "data" folder linked to the home folder) is not listed: its tree
  // is not the project's. A link to a file out of it is, and opening it says why it is refused.
  std::string root;
  // Empty keeps files of any name.
  std::vector<std::string> suffixes;
  // Borrowed, so the flag must outlive the listing; null means it cannot be stopped.
  const std::atomic<bool>* cancelled = nullptr;

  bool stopped() const { return cancelled && cancelled->load(std::memory_order_relaxed); }

  bool keepsFile(const std::string& name) const {
    if (suffixes.empty()) return true;
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const std::string& suffix) {
      // Case counts. For "main.cpp" and ".cpp" the four characters from index 4 are compared; the
      // size test keeps that index from wrapping below zero.
      return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
  }

  std::vector<FileEntry> list(const std::string& folder) const {
    std::vector<FileEntry> folders;
    std::vector<FileEntry> files;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return {};
    while (const dirent* item = ::readdir(dir)) {
      // A stopped run still closes the folder, sorts and returns what it has, so the caller must
      // check its own flag to know the list is partial.
      if (stopped()) break;
      const std::string name = item->d_name;
      if (name == "." || name == ".." || fileTreeToolNames().contains(name)) continue;
      FileEntry entry;
      entry.name = name;
      entry.path = folder == "/" ? "/" + name : folder + "/" + name;
      bool isLink = item->d_type == DT_LNK;
      bool isDir = item->d_type == DT_DIR;
      bool isFile = item->d_type == DT_REG;
      // Some file systems do not report the type in the directory entry, so it is asked for
      // separately.
      if (item->d_type == DT_UNKNOWN) {
        struct stat own {};
        if (::lstat(entry.path.c_str(), &own) != 0) continue;
        isLink = S_ISLNK(own.st_mode);
        isDir = S_ISDIR(own.st_mode);
        isFile = S_ISREG(own.st_mode);
      }
      if (isLink) {
        struct stat target {};
        // stat follows the link, so one whose target is missing is left out.
        if (::stat(entry.path.c_str(), &target) != 0) continue;
        isDir = S_ISDIR(target.st_mode);
        if (isDir && !base::isInsideRoot(root, entry.path)) continue;
        isFile = S_ISREG(target.st_mode);
      }
      if (isDir) {
        entry.isDir = true;
        // A linked folder keeps no children, so under a filter the next line drops it.
        if (!isLink) entry.children = list(entry.path);
        // Without a filter, empty folders stay.
        if (!suffixes.empty() && entry.children.empty()) continue;
        folders.push_back(std::move(entry));
      } else if (isFile && keepsFile(name)) {
        files.push_back(std::move(entry));
      }
    }
    ::closedir(dir);
    // readdir gives no useful order, so each group is sorted before files are put after folders.
    const auto byName = [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    folders.insert(folders.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    return folders;
  }
};

std::string trimListingSuffix(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

const std::set<std::string>& fileTreeToolNames() {
  static const std::set<std::string> names{".git", ".tovik", ".idea", ".vscode", ".DS_Store"};
  return names;
}

std::vector<std::string> listingFilterSuffixes(const std::optional<std::string>& filter) {
  std::vector<std::string> suffixes;
  if (!filter) return suffixes;
  std::size_t start = 0;
  // The "<=" lets the last piece through. ".cpp, .h" has size 8: the first pass takes ".cpp" and
  // sets start to 5, the second takes " .h", trims it and sets start to 9, which ends the loop.
  while (start <= filter->size()) {
    std::size_t comma = filter->find(',', start);
    if (comma == std::string::npos) comma = filter->size();
    std::string suffix = trimListingSuffix(filter->substr(start, comma - start));
    if (!suffix.empty()) suffixes.push_back(std::move(suffix));
    start = comma + 1;
  }
  return suffixes;
}

std::vector<FileEntry> listDirectoryTree(const std::string& folder, const std::optional<std::string>& filter,
                                         const std::atomic<bool>* cancelled) {
  // Trailing slashes go so that joined paths hold single ones: "/p//" becomes "/p", while "/"
  // stays.
  std::string root = folder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return DirectoryListingRun{root, listingFilterSuffixes(filter), cancelled}.list(root);
}

}  // namespace tovik::editor
