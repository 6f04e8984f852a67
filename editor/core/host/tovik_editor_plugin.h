#pragma once

#include <memory>

#include "app/editor/project_window_manager.h"
#include "app/entry/studio_editor_link.h"

namespace tovik::editor {

class EditorProjectState;
class ProjectHistory;

// The editor's process-wide plug-in: the recent projects, the project state and the window
// manager of this window.
class TovikEditorPlugin {
 public:
  static TovikEditorPlugin& instance();
  ~TovikEditorPlugin();

  ProjectHistory& projectHistory() { return *projectHistory_; }
  EditorProjectState& projectState() { return *projectState_; }
  app::ProjectWindowManager& projectWindowManager() { return *windowManager_; }
  // Replaces the single-window default (none restores it) and opens the window's launch project
  // when it names one.
  void setProjectWindowManager(std::unique_ptr<app::ProjectWindowManager> manager);
  // The open project's folder followed by "/.tovik/http_mocks", or none.
  std::optional<std::string> mockDirectory() const;
  // What the start-up needs of the editor.
  app::StudioEditorLink studioLink();

 private:
  TovikEditorPlugin();
  std::unique_ptr<ProjectHistory> projectHistory_;
  std::unique_ptr<EditorProjectState> projectState_;
  std::unique_ptr<app::ProjectWindowManager> windowManager_;
};

}  // namespace tovik::editor
