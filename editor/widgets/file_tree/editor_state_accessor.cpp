/*
 * Forwards each command through a controller that is asked for anew every time, so none is kept
 * between commands.
 */
#include "editor/widgets/file_tree/editor_state_accessor.h"

#include "editor/core/editor_state/editor_state_controller.h"

namespace tovik::editor {

void EditorStateAccessorImpl::executeCommand(const std::string& command) {
  EditorStateController* controller = controller_ ? controller_() : nullptr;
  if (controller && controller->executeCommand) controller->executeCommand(command);
}

}  // namespace tovik::editor
