/*
 * Keeps the current selection apart from the last request to change it, and tells listeners about
 * both.
 */
#include "editor/plugin/widgets/editor_shell/edit_selection_controller.h"

namespace tovik::editor {

void EditSelectionController::requestSelect(const std::string& file, const std::string& elementId) {
  requestedFile_ = file;
  requestedElementId_ = elementId;
  // Counting makes a repeated request for the same element visible as a new one.
  ++requestCount_;
  notifyListeners();
}

void EditSelectionController::setSelection(std::optional<std::string> file, std::vector<InspectorTreeNode> nodes) {
  // Setting an equal selection stays silent, so listeners are not woken for nothing.
  if (file == selectedFile_ && nodes == selectedNodes_) return;
  selectedFile_ = std::move(file);
  selectedNodes_ = std::move(nodes);
  notifyListeners();
}

}  // namespace tovik::editor
