#pragma once

#include <memory>

#include "app/editor/editor_project_state.h"
#include "app/editor/project_window_manager.h"

namespace tovik::app {

// The editor's process-wide plug-in: its project state and the window manager of this window.
class TovikEditorPlugin {
 public:
  static TovikEditorPlugin& instance();

  EditorProjectState& projectState() { return projectState_; }
  ProjectWindowManager& projectWindowManager() { return *windowManager_; }
  // Replaces the single-window default.
  void setProjectWindowManager(std::unique_ptr<ProjectWindowManager> manager);

 private:
  TovikEditorPlugin();
  EditorProjectState projectState_;
  std::unique_ptr<ProjectWindowManager> windowManager_;
};

}  // namespace tovik::app
