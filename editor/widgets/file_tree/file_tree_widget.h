#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class DirectoryScanner;
class EditorProjectState;
class LocalEditorFileSystem;
class FileTreeContextMenu;

// The project explorer: the files and folders of one folder, indented by depth, with a selected
// row, keys, context menus, drag-and-drop moves and a live refresh (a rescan 500 ms after the
// last change on disk, keeping the open folders). It never refreshes after its own operations:
// those reach it through the watch like any other change.
class FileTreeWidget : public quillon::StatefulView {
 public:
  // Rows as keyboard scrolling counts them, below a 4-pixel padding.
  static constexpr double kRowHeight = 22;
  // The root row carries the folder's path on a second line.
  static constexpr double kRootRowHeight = 36;
  // How long a row is held before it drags.
  static constexpr std::chrono::milliseconds kDragHold{150};
  static constexpr double kListPadding = 4;
  static constexpr double kIndent = 16;

  FileTreeWidget(std::optional<std::string> root, std::shared_ptr<LocalEditorFileSystem> fileSystem,
                 EditorProjectState& projectState, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        root(std::move(root)),
        fileSystem(std::move(fileSystem)),
        projectState(&projectState) {}

  // The folder shown as the root row; none shows the open-folder prompt.
  std::optional<std::string> root;
  std::shared_ptr<LocalEditorFileSystem> fileSystem;
  EditorProjectState* projectState;
  // Comma-separated file-name suffixes; none lists every file.
  std::optional<std::string> filter;
  // A file row was opened (click or Enter).
  std::function<void(const std::string& path)> onOpenFile;
  // The user picked a folder through the tree.
  std::function<void(const std::string& path)> onOpenFolder;
  std::function<void(const std::string& path)> onFileDeleted;
  std::function<void(const std::string& oldPath, const std::string& newPath)> onFileRenamed;
  // Drops the open document of a file without writing it and closes its tab; the tree calls it
  // for files it deletes or replaces, before reporting them. The host sets it from the code editor.
  std::function<void(const std::string& path)> releaseOpenDocument;
  // Called once, when the view makes its scanner.
  std::function<void(DirectoryScanner& scanner)> onScannerCreated;
  // Called once, just before the view lets its scanner go, so that whoever keeps it drops it.
  std::function<void(DirectoryScanner& scanner)> onScannerDisposed;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "FileTreeWidget"; }
};

// The process-wide home folder ($HOME, read once); none when unset.
const std::optional<std::string>& fileTreeHomeDir();

}  // namespace tovik::editor
