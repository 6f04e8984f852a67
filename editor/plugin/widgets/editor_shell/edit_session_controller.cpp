/*
 * Keeps the open groups and tells listeners after each toggle.
 */
#include "editor/plugin/widgets/editor_shell/edit_session_controller.h"

namespace tovik::editor {

void EditSessionController::toggleGroup(const std::string& name) {
  // erase returns 0 for a closed group, which is then opened.
  if (!openGroups_.erase(name)) openGroups_.insert(name);
  notifyListeners();
}

}  // namespace tovik::editor
