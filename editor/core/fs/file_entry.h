#pragma once

#include <string>
#include <vector>

#include "editor/core/fs/drag_file_data.h"

namespace tovik::editor {

// One node of the file tree.
struct FileEntry {
  std::string name;
  // Absolute.
  std::string path;
  bool isDir = false;
  // Empty for a file.
  std::vector<FileEntry> children;
  // Set by the file tree; the file system lists entries collapsed.
  bool isExpanded = false;

  DragFileData toDragData() const { return {path, name}; }
  // "FileEntry(name, isDir=true)"
  std::string toString() const;

  bool operator==(const FileEntry&) const = default;
};

}  // namespace tovik::editor
