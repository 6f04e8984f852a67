#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"
#include "editor/core/edit/text_change.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::render {
class TovikStorageInterface;
}

namespace tovik::editor {

class EditorProjectState;

// What the shell shows across panes: the current file and its unsaved content. It follows the
// project path: a new project clears both, and a non-empty path is remembered as "lastDir" in
// the application's key-value storage (the preferences' last project root).
class EditorShellController : public quillon::ChangeNotifier {
 public:
  static constexpr const char* kLastDirKey = "lastDir";

  EditorShellController(render::TovikStorageInterface& preferences, EditorProjectState& projectState);
  ~EditorShellController() override;
  EditorShellController(const EditorShellController&) = delete;
  EditorShellController& operator=(const EditorShellController&) = delete;

  const std::string& currentFile() const { return currentFile_; }
  const std::string& fileContent() const { return *fileContent_; }
  // The same text, shared with the editor that gave it.
  const std::shared_ptr<const std::string>& sharedFileContent() const { return fileContent_; }
  // Notifies on every call, also for the file already current.
  void setCurrentFile(const std::string& path);
  // `change` tells, when its editor knows, how the text differs from the one it replaces.
  void setFileContent(std::shared_ptr<const std::string> text, TextChange change = {});
  const TextChange& fileContentChange() const { return fileContentChange_; }
  // Opens the folder as the project unless it is empty or already the project.
  base::Future<void> openFolder(const std::string& path);
  std::string lastProjectRoot() const;
  EditorProjectState& projectState() const { return projectState_; }

 private:
  void onProjectPathChanged();

  render::TovikStorageInterface& preferences_;
  EditorProjectState& projectState_;
  std::string currentFile_;
  std::shared_ptr<const std::string> fileContent_ = std::make_shared<const std::string>();
  TextChange fileContentChange_;
  quillon::ListenerHandle projectPathListener_;
};

}  // namespace tovik::editor
