#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/inspect/inspector_records.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// The canvas selection as the shell shares it: the selected file and tree nodes, and the last
// selection asked for from outside the canvas (the canvas follows the request counter).
class EditSelectionController : public quillon::ChangeNotifier {
 public:
  void requestSelect(const std::string& file, const std::string& elementId);
  void setSelection(std::optional<std::string> file, std::vector<InspectorTreeNode> nodes);

  const std::optional<std::string>& selectedFile() const { return selectedFile_; }
  const std::vector<InspectorTreeNode>& selectedNodes() const { return selectedNodes_; }
  const std::optional<std::string>& requestedFile() const { return requestedFile_; }
  const std::optional<std::string>& requestedElementId() const { return requestedElementId_; }
  std::uint64_t requestCount() const { return requestCount_; }

 private:
  std::optional<std::string> selectedFile_;
  std::vector<InspectorTreeNode> selectedNodes_;
  std::optional<std::string> requestedFile_;
  std::optional<std::string> requestedElementId_;
  std::uint64_t requestCount_ = 0;
};

}  // namespace tovik::editor
