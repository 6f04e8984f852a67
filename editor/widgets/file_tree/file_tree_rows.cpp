/*
 * Reads folders from disk into a flat list of rows, each parent before its children. fileTreeRows
 * starts the recursion at depth 0, and each step lists one folder through fileTreeEntries before
 * going into its expanded subfolders. Nothing is cached, so each call reads the folders again.
 */
#include "editor/widgets/file_tree/file_tree_rows.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/files/file_system.h"

namespace tovik::editor {
namespace {

constexpr std::array<std::string_view, 5> kFileTreeHiddenNames{".git", ".tovik", ".idea", ".vscode",
                                                               ".DS_Store"};

void fileTreeAppendRows(const std::string& folder, int depth,
                        const std::function<bool(const std::string&)>& isExpanded,
                        std::vector<FileTreeRow>& rows) {
  for (FileTreeRow& row : fileTreeEntries(folder, depth)) {
    // isExpanded is asked about directories only, and its answer alone decides whether a subfolder
    // is read.
    row.expanded = row.isDirectory && isExpanded(row.path);
    const bool descend = row.expanded;
    // Copied before the move below, which may leave row.path empty.
    const std::string path = row.path;
    rows.push_back(std::move(row));
    if (descend) fileTreeAppendRows(path, depth + 1, isExpanded, rows);
  }
}

}  // namespace

std::vector<FileTreeRow> fileTreeEntries(const std::string& folder, int depth) {
  std::vector<FileTreeRow> entries;
  std::vector<base::DirectoryEntry> listed;
  try {
    listed = base::listDirectory(folder);
  } catch (const base::FileError&) {
    return entries;
  }
  for (const base::DirectoryEntry& entry : listed) {
    if (std::find(kFileTreeHiddenNames.begin(), kFileTreeHiddenNames.end(), entry.path) !=
        kFileTreeHiddenNames.end()) {
      continue;
    }
    const std::string path = folder + "/" + entry.path;
    // A link is listed as a link, so its target needs a second look before it can appear as a
    // folder.
    const bool isDirectory = entry.type == base::FileType::directory ||
                             (entry.type == base::FileType::symlink && base::isDirectory(path));
    entries.push_back(FileTreeRow{path, entry.path, depth, isDirectory, false});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const FileTreeRow& a, const FileTreeRow& b) {
    if (a.isDirectory != b.isDirectory) return a.isDirectory;
    // Names compare by bytes, so "Zoo" comes before "apple".
    return a.name < b.name;
  });
  return entries;
}

std::vector<FileTreeRow> fileTreeRows(const std::string& root,
                                      const std::function<bool(const std::string&)>& isExpanded) {
  std::vector<FileTreeRow> rows;
  fileTreeAppendRows(root, 0, isExpanded, rows);
  return rows;
}

}  // namespace tovik::editor
