/*
 * Holds the preview's selection and the panels' requests to change it, and tells listeners about
 * both. Publishing and resetting compare first, so repeating the same state notifies nobody,
 * whereas a request notifies each time. The two free functions work on a node list: one publishes
 * the node behind an id, the other finds a selected element again by its source position.
 */
#include "editor/core/edit/edit_selection_controller.h"

namespace tovik::editor {

void EditSelectionController::publish(const std::optional<std::string>& artboardId, Nodes nodes,
                                      const std::optional<std::string>& selectedId) {
  // With a selection on artboard a, a call from b without an id is ignored, while one from b with
  // an id takes over.
  if (!selectedId && artboardId_ && artboardId_ != artboardId) return;
  // Copies compare by value; an equal list handed again stands for the very same one.
  if (artboardId == artboardId_ && selectedId == selectedId_ && nodes == nodes_) return;
  artboardId_ = artboardId;
  nodes_ = std::move(nodes);
  selectedId_ = selectedId;
  notifyListeners();
}

void EditSelectionController::reset() {
  if (!artboardId_ && nodes_.empty() && !selectedId_) return;
  artboardId_.reset();
  nodes_.clear();
  selectedId_.reset();
  notifyListeners();
}

void EditSelectionController::requestSelect(const std::optional<std::string>& artboardId,
                                            const std::optional<std::string>& id) {
  requestArtboardId_ = artboardId;
  requestElementId_ = id;
  // The count rises even when the same element is requested twice, which lets a listener tell the
  // second request from the first.
  ++requestCount_;
  notifyListeners();
}

void EditSelectionController::setEditMode(bool editMode) {
  if (editMode == editMode_) return;
  editMode_ = editMode;
  notifyListeners();
}

void publishLiveSelection(const std::optional<std::string>& selectedId, EditSelectionController& selection,
                          const std::vector<InspectorTreeNode>& nodes) {
  if (selectedId) {
    for (const auto& node : nodes) {
      if (node.id != *selectedId) continue;
      if (node.source) {
        selection.publish(std::string(), {node}, selectedId);
        return;
      }
      // An element without a source clears the selection, just like an id that is not found.
      break;
    }
  }
  selection.reset();
}

std::optional<std::string> reanchorSelectedId(const std::optional<std::string>& selectedId,
                                              const InspectorNodeSource& source,
                                              const std::vector<InspectorTreeNode>& nodes) {
  if (nodes.empty()) return selectedId;
  for (const auto& node : nodes) {
    if (node.source && node.source->file == source.file && node.source->line == source.line) return node.id;
  }
  return std::nullopt;
}

}  // namespace tovik::editor
