#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tovik::editor {

// One visible line of the project file tree.
struct FileTreeRow {
  std::string path;
  std::string name;
  int depth = 0;
  bool isDirectory = false;
  bool expanded = false;

  bool operator==(const FileTreeRow&) const = default;
};

// The entries directly inside a folder as the tree shows them: folders first, then by name, leaving
// out the tool folders and files nobody edits (".git", ".tovik", ".idea", ".vscode", ".DS_Store").
std::vector<FileTreeRow> fileTreeEntries(const std::string& folder, int depth);

// Every visible row under the root: its entries, and the entries of each expanded folder right
// after that folder. Unreadable folders show no entries.
std::vector<FileTreeRow> fileTreeRows(const std::string& root,
                                      const std::function<bool(const std::string&)>& isExpanded);

}  // namespace tovik::editor
