/*
 * Formats an entry's name and kind as text, without path or children.
 */
#include "editor/core/fs/file_entry.h"

namespace tovik::editor {

std::string FileEntry::toString() const {
  return "FileEntry(" + name + ", isDir=" + (isDir ? "true" : "false") + ")";
}

}  // namespace tovik::editor
