#include "editor/preview/bus/guest_preview_bus.h"

#include <exception>

#include "editor/core/preview/guest_variable_row.h"

namespace tovik::editor {

std::optional<quillon::Rect> inspectorNodeRect(const InspectorTreeNode& node) {
  if (!node.left || !node.top) return std::nullopt;
  return quillon::Rect::fromLTWH(*node.left, *node.top, node.width, node.height);
}

GuestInspectorBus::GuestInspectorBus() = default;
GuestInspectorBus::~GuestInspectorBus() = default;

void GuestInspectorBus::setData(std::vector<InspectorTreeNode> nodes, std::vector<InspectorVarRow> variables,
                                std::optional<quillon::Size> rootSize) {
  if (nodes == nodes_ && variables == variables_ && (!rootSize || rootSize == rootSize_)) return;
  nodes_ = std::move(nodes);
  variables_ = std::move(variables);
  if (rootSize) rootSize_ = rootSize;
  notifyListeners();
}

void GuestInspectorBus::setSelectedId(std::optional<std::string> id) {
  if (id == selectedId_) return;
  selectedId_ = std::move(id);
  notifyListeners();
}

void GuestInspectorBus::hooksChanged() { ++hooksRound_; }

base::Future<void> GuestInspectorBus::refreshData() {
  if (!dataLoader || loading_) co_return;
  auto loader = dataLoader;
  // The rows a load brings belong to the preview that bound the hooks it started with: the bus may
  // be gone when it resumes (the studio closed), or the hooks another project's.
  const base::LifetimeToken alive = life_.token();
  const std::uint64_t round = hooksRound_;
  loading_ = true;
  notifyListeners();
  std::optional<SavedData> result;
  std::exception_ptr failure;
  try {
    result = co_await loader();
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.ended()) {
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  if (result && round == hooksRound_) {
    collections_ = std::move(result->first);
    storage_ = std::move(result->second);
    loaded_ = true;
  }
  loading_ = false;
  notifyListeners();
  if (failure) std::rethrow_exception(failure);
}

base::Future<void> GuestInspectorBus::clearCollection(const std::string& name) {
  if (collectionClearer) {
    const base::LifetimeToken alive = life_.token();
    const std::uint64_t round = hooksRound_;
    auto clearer = collectionClearer;
    co_await clearer(name);
    // The data reloaded is the cleared preview's, not what replaced it.
    if (alive.ended() || round != hooksRound_) co_return;
  }
  co_await refreshData();
}

}  // namespace tovik::editor
