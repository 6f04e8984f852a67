/*
 * Installs callbacks on the tree that forward to the controller; this has to happen before the
 * tree's state is created, as initState announces the scanner.
 */
#include "editor/widgets/file_tree/file_tree_state_reports.h"

#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/widgets/file_tree/file_tree_widget.h"

namespace tovik::editor {

void reportFileTreeToEditorState(FileTreeWidget& tree, EditorStateController* controller) {
  if (!controller) return;
  // The callbacks keep the bare pointer, so the controller must outlive them.
  tree.onFileDeleted = [controller](const std::string& path) { controller->notifyFileDeleted(path); };
  tree.onFileRenamed = [controller](const std::string& from, const std::string& to) {
    controller->notifyFileRenamed(from, to);
  };
  tree.onScannerCreated = [controller](DirectoryScanner& scanner) { controller->directoryScanner = &scanner; };
  tree.onScannerDisposed = [controller](DirectoryScanner& scanner) {
    // Another tree may have registered its scanner since, and that one has to stay.
    if (controller->directoryScanner == &scanner) controller->directoryScanner = nullptr;
  };
}

}  // namespace tovik::editor
