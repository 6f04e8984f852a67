#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/preview/preview_node_records.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// What is selected in the preview: the artboard it belongs to ("live" for the layout overlay,
// empty for the guest preview), the nodes that go with it and the selected id; and the panels'
// requests to select an element.
class EditSelectionController : public quillon::ChangeNotifier {
 public:
  using Nodes = std::vector<InspectorTreeNode>;

  // Clearing from one artboard leaves a selection made on another alone.
  void publish(const std::optional<std::string>& artboardId, Nodes nodes, const std::optional<std::string>& selectedId);
  void reset();
  void requestSelect(const std::optional<std::string>& artboardId, const std::optional<std::string>& id);
  void setEditMode(bool editMode);

  [[nodiscard]] bool editMode() const { return editMode_; }
  [[nodiscard]] const std::optional<std::string>& artboardId() const { return artboardId_; }
  [[nodiscard]] const Nodes& nodes() const { return nodes_; }
  [[nodiscard]] const std::optional<std::string>& selectedId() const { return selectedId_; }
  [[nodiscard]] const std::optional<std::string>& requestArtboardId() const { return requestArtboardId_; }
  [[nodiscard]] const std::optional<std::string>& requestElementId() const { return requestElementId_; }
  [[nodiscard]] std::int64_t requestCount() const { return requestCount_; }

 private:
  bool editMode_ = false;
  std::optional<std::string> artboardId_;
  Nodes nodes_;
  std::optional<std::string> selectedId_;
  std::optional<std::string> requestArtboardId_;
  std::optional<std::string> requestElementId_;
  std::int64_t requestCount_ = 0;
};

// The preview panel's live selection: the one node of the id when it has a source, else none.
void publishLiveSelection(const std::optional<std::string>& selectedId, EditSelectionController& selection,
                          const std::vector<InspectorTreeNode>& nodes);
// The id of the same element in a new tree (same file and line); an empty tree keeps the id.
[[nodiscard]] std::optional<std::string> reanchorSelectedId(const std::optional<std::string>& selectedId,
                                                            const InspectorNodeSource& source,
                                                            const std::vector<InspectorTreeNode>& nodes);

}  // namespace tovik::editor
