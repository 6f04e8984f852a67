#pragma once

// The file tree's operations: the row menu and the empty-area menu, new file and folder, cut,
// copy and paste, rename, delete (to the trash), copying paths and names, and moves by drag and
// drop. Every source and target must lie inside the tree's root after normalisation and after
// following links; anything else is refused and logged, and nothing is done. Failures are
// logged with their path and end the operation; nothing is shown. The tree learns of the
// changes through its watch, the rest of the studio through the callbacks.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/fs/drag_file_data.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/widgets/file_tree/file_tree_dialogs.h"

namespace tovik::editor {

class LocalEditorFileSystem;
struct FileTreeClipboard;

class FileTreeContextMenu {
 public:
  FileTreeContextMenu(std::shared_ptr<LocalEditorFileSystem> fileSystem, FileTreeClipboard& clipboard,
                      std::shared_ptr<FileTreeDialogs> dialogs, DiagnosticPrint log = printDiagnosticLine);

  std::function<void(const std::string& path)> onFileDeleted;
  std::function<void(const std::string& oldPath, const std::string& newPath)> onFileRenamed;
  std::function<void(const std::string& folderPath)> onCollapseAll;
  std::function<std::optional<std::string>()> getProjectRoot;
  // Drops the open document of a file without writing it and closes its tab: for files deleted
  // or replaced by a move, so that nothing writes them back. Set by the host from the code editor.
  std::function<void(const std::string& path)> releaseOpenDocument;

  base::Future<void> showForEntry(quillon::Offset position, FileEntry entry, bool isRootRow);
  base::Future<void> showForEmptySpace(quillon::Offset position, std::string rootPath,
                                       std::function<void()> openFolder);
  base::Future<void> deleteEntry(FileEntry entry);
  base::Future<void> renameEntry(FileEntry entry);
  base::Future<void> createNewFile(std::string folder);
  base::Future<void> createNewDirectory(std::string folder);
  base::Future<void> paste(std::string folder);
  // A dragged entry dropped on a folder row; refused drops do nothing.
  base::Future<void> dropEntry(DragFileData source, std::string folder);

  std::vector<FileTreeMenuItem> entryMenuItems(const FileEntry& entry, bool isRootRow) const;
  std::vector<FileTreeMenuItem> emptySpaceMenuItems() const;

  // Whether a folder row takes a dragged entry: not itself, not into itself or below, not where
  // it already is.
  static bool acceptsDrop(const std::string& folder, const std::string& source);

 private:
  base::Future<void> createEntry_(std::string folder, bool isFolder);
  // The target after asking about a taken name; none when cancelled or refused.
  base::Future<std::optional<std::string>> resolveConflict_(std::string folder, std::string target,
                                                            std::string name);
  // True when moved.
  base::Future<bool> moveTo_(std::string source, std::string target);
  // True (and logged) for a name that is not one entry of one folder.
  bool refuseName_(const std::string& name);
  bool refuse_(const std::string& operation, const std::string& path, bool inside);
  void logFailure_(const std::string& operation, const std::string& path, std::exception_ptr error);
  void releaseFilesBelow_(const std::string& path);
  std::string root_() const;

  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  FileTreeClipboard& clipboard_;
  std::shared_ptr<FileTreeDialogs> dialogs_;
  DiagnosticPrint log_;
};

// Every file below `entry` as the tree last listed it, depth first in tree order; the entry
// itself when it is a file.
std::vector<std::string> fileTreeFilesBelow(const FileEntry& entry);

}  // namespace tovik::editor
