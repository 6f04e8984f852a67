/*
 * Holds the current file and its unsaved text and notifies listeners about both. Clearing them and
 * remembering the folder happen in the projectPath listener, not in openFolder, so a path change
 * from elsewhere is treated the same way.
 */
#include "editor/shell/editor_shell/editor_shell_controller.h"

#include "editor/core/project/editor_project_state.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::editor {

EditorShellController::EditorShellController(render::TovikStorageInterface& preferences,
                                             EditorProjectState& projectState)
    : preferences_(preferences), projectState_(projectState) {
  projectPathListener_ = projectState_.projectPath.addListener([this] { onProjectPathChanged(); });
}

EditorShellController::~EditorShellController() { projectPathListener_.reset(); }

void EditorShellController::onProjectPathChanged() {
  const std::string path = lastProjectRoot();
  if (!path.empty()) (void)preferences_.setValue(kLastDirKey, language::TovikValue(path));
  currentFile_.clear();
  fileContent_ = std::make_shared<const std::string>();
  fileContentChange_ = {};
  notifyListeners();
}

void EditorShellController::setCurrentFile(const std::string& path) {
  // Choosing the current file again is heard too: its tab may have been closed since, and the
  // editor opens it once more.
  currentFile_ = path;
  notifyListeners();
}

void EditorShellController::setFileContent(std::shared_ptr<const std::string> text, TextChange change) {
  // fileContent() dereferences the pointer, so null is never stored.
  if (!text) text = std::make_shared<const std::string>();
  if (text == fileContent_) return;
  // A known change says whether anything changed without reading both texts whole.
  const bool known = change.between(fileContent_, text);
  // For a known change, prefix and suffix covering the whole text mean no edit: with 10 bytes on
  // both sides, 6 + 4 is unchanged, while 6 + 3 leaves one byte replaced.
  if (known ? text->size() == fileContent_->size() && change.prefix + change.suffix == text->size()
            : *text == *fileContent_)
    return;
  fileContent_ = std::move(text);
  // A change that does not connect these two texts is replaced by a default one, so listeners
  // never see it.
  fileContentChange_ = known ? std::move(change) : TextChange{};
  notifyListeners();
}

base::Future<void> EditorShellController::openFolder(const std::string& path) {
  if (path.empty() || path == lastProjectRoot()) co_return;
  co_await projectState_.setProjectRoot(path);
}

std::string EditorShellController::lastProjectRoot() const { return projectState_.projectPath.value().value_or(""); }

}  // namespace tovik::editor
