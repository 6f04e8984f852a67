/*
 * Routes the two editor actions and the shell's requests to callbacks that a mounted code editor
 * installs, and does nothing where a callback is empty. Opening a folder is a coroutine: it waits
 * for the picker, hands the folder to the open operation, then tells onOpenedFolder and the
 * listeners.
 */
#include "editor/core/editor_state/editor_state_controller.h"

namespace tovik::editor {

EditorStateController::EditorStateController(FolderPicker pickDirectory, std::shared_ptr<AnalysisNotifier> analysis,
                                             OpenFolderOperation openFolder)
    : pickDirectory_(std::move(pickDirectory)), analysis_(std::move(analysis)), openFolder_(std::move(openFolder)) {}

bool EditorStateController::handleAction(std::string_view action) {
  if (action == "editor:close-tab") {
    closeCurrentTab();
    return true;
  }
  if (action == "editor:open-folder") {
    (void)openFolder();
    // True means the action was recognised; the picker may still be open.
    return true;
  }
  return false;
}

void EditorStateController::closeCurrentTab() {
  if (closeTabRequest) closeTabRequest();
}

base::Future<void> EditorStateController::openFolder() {
  if (!pickDirectory_) co_return;
  // The picker may outlive the element that owns this controller.
  const base::LifetimeToken alive = alive_.token();
  const std::optional<std::string> folder = co_await pickDirectory_();
  // The lifetime token comes first, because after the wait the members may be gone. Both no folder
  // and an empty one count as cancelled.
  if (alive.ended() || !folder || folder->empty()) co_return;
  if (openFolder_) (void)openFolder_(*folder);
  if (onOpenedFolder) onOpenedFolder(*folder);
  notifyListeners();
}

void EditorStateController::notifyFileRenamed(const std::string& oldPath, const std::string& newPath) {
  if (onFileRenamed) onFileRenamed(oldPath, newPath);
}

void EditorStateController::notifyFileDeleted(const std::string& path) {
  if (onFileDeleted) onFileDeleted(path);
}

void EditorStateController::clearEditorOperations() {
  // onOpenedFolder and directoryScanner stay as they are, since the code editor does not install
  // them.
  closeTabRequest = nullptr;
  onFileDeleted = nullptr;
  onFileRenamed = nullptr;
  openFileAtLine = nullptr;
  revealInFile = nullptr;
  goToLine = nullptr;
  executeCommand = nullptr;
}

}  // namespace tovik::editor
