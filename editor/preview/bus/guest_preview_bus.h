#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/json/json_fwd.h"
#include "editor/core/preview/preview_node_records.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/geometry.h"

namespace tovik::editor {

struct InspectorVarRow;

// The bounds of a laid-out node; none while its position is unknown.
[[nodiscard]] std::optional<quillon::Rect> inspectorNodeRect(const InspectorTreeNode& node);

// The one shared picture of the application running in the preview: its tree, variables, root
// size, selection and saved data, and the hooks the preview panel installs to act on it.
class GuestInspectorBus : public quillon::ChangeNotifier {
 public:
  // Out of line, where the variable rows are complete.
  GuestInspectorBus();
  ~GuestInspectorBus() override;

  using SavedData = std::pair<std::vector<InspectorCollectionRow>, std::vector<InspectorStorageRow>>;

  // The preview panel whose hooks these are; a panel that goes clears only its own.
  const void* hooksOwner = nullptr;
  std::function<base::Future<void>(const std::string& elementId)> onHighlight;
  std::function<base::Future<void>()> onClearHighlight;
  std::function<base::Future<void>(const std::string& variable, const base::Json& value)> onSetVariable;
  std::function<base::Future<std::optional<SavedData>>()> dataLoader;
  std::function<base::Future<void>(const std::string& collection)> collectionClearer;

  // A none size keeps the held one.
  void setData(std::vector<InspectorTreeNode> nodes, std::vector<InspectorVarRow> variables,
               std::optional<quillon::Size> rootSize);
  void setSelectedId(std::optional<std::string> id);
  // Said by whoever sets or clears the hooks: a load or clear started through the old ones writes
  // nothing when it resumes.
  void hooksChanged();
  // One load at a time: a refresh asked for while one runs is dropped. A failing loader's
  // error goes to the caller.
  base::Future<void> refreshData();
  base::Future<void> clearCollection(const std::string& name);

  [[nodiscard]] const std::vector<InspectorTreeNode>& nodes() const { return nodes_; }
  [[nodiscard]] const std::vector<InspectorVarRow>& variables() const { return variables_; }
  [[nodiscard]] const std::optional<std::string>& selectedId() const { return selectedId_; }
  [[nodiscard]] const std::optional<quillon::Size>& rootSize() const { return rootSize_; }
  [[nodiscard]] const std::vector<InspectorStorageRow>& storage() const { return storage_; }
  [[nodiscard]] const std::vector<InspectorCollectionRow>& collections() const { return collections_; }
  [[nodiscard]] bool loading() const { return loading_; }
  [[nodiscard]] bool loaded() const { return loaded_; }

 private:
  std::vector<InspectorTreeNode> nodes_;
  std::vector<InspectorVarRow> variables_;
  std::optional<std::string> selectedId_;
  std::optional<quillon::Size> rootSize_;
  std::vector<InspectorStorageRow> storage_;
  std::vector<InspectorCollectionRow> collections_;
  bool loading_ = false;
  bool loaded_ = false;
  std::uint64_t hooksRound_ = 0;
  base::Lifetime life_;
};

}  // namespace tovik::editor
