/*
 * Holds the open tabs in order and keeps the active index valid while tabs are added, moved and
 * removed. Single closes adjust the index by arithmetic; the one-sided and saved closes remember
 * the active path, change the list, then look that path up again. Listeners are told after the
 * list and index agree, so they can read both at once.
 */
#include "editor/widgets/tabs/editor_tabs_controller.h"

#include <algorithm>

namespace tovik::editor {

int EditorTabsController::indexOf(const std::string& path) const {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i]->path == path) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> EditorTabsController::activePath() const {
  if (activeIndex_ < 0 || activeIndex_ >= static_cast<int>(tabs_.size())) return std::nullopt;
  return tabs_[static_cast<std::size_t>(activeIndex_)]->path;
}

// Call after the list has changed, with the path read before. With A, B, C open and C active,
// closing to the left of B leaves B, C and finds C at 1. If the path is gone, the fallback is
// clamped into the list.
void EditorTabsController::reselect(const std::optional<std::string>& path, int fallback) {
  if (tabs_.empty()) {
    activeIndex_ = -1;
    return;
  }
  const int index = path ? indexOf(*path) : -1;
  activeIndex_ = index >= 0 ? index : std::clamp(fallback, 0, static_cast<int>(tabs_.size()) - 1);
}

int EditorTabsController::openFile(const std::string& path) {
  const int existing = indexOf(path);
  if (existing >= 0) {
    setActive(existing);
    return existing;
  }
  tabs_.push_back(std::make_shared<EditorTab>(path));
  activeIndex_ = static_cast<int>(tabs_.size()) - 1;
  notifyListeners();
  return activeIndex_;
}

void EditorTabsController::setActive(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == activeIndex_) return;
  activeIndex_ = index;
  notifyListeners();
}

// Closing a tab before the active one shifts it down: with four tabs and index 2 active, closing 0
// gives 1. Closing the active tab keeps the index, so its right neighbour takes over, or the new
// last tab if there was none.
void EditorTabsController::closeTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  tabs_.erase(tabs_.begin() + index);
  const int count = static_cast<int>(tabs_.size());
  if (count == 0) {
    activeIndex_ = -1;
  } else if (activeIndex_ >= count) {
    activeIndex_ = count - 1;
  } else if (index < activeIndex_) {
    --activeIndex_;
  }
  notifyListeners();
}

void EditorTabsController::closeByPath(const std::string& path) {
  const int index = indexOf(path);
  if (index >= 0) closeTab(index);
}

void EditorTabsController::markDirty(const std::string& path) {
  const int index = indexOf(path);
  if (index < 0 || tabs_[static_cast<std::size_t>(index)]->isDirty) return;
  tabs_[static_cast<std::size_t>(index)]->isDirty = true;
  notifyListeners();
}

void EditorTabsController::markClean(const std::string& path) {
  const int index = indexOf(path);
  if (index < 0 || !tabs_[static_cast<std::size_t>(index)]->isDirty) return;
  tabs_[static_cast<std::size_t>(index)]->isDirty = false;
  notifyListeners();
}

void EditorTabsController::reorderTab(int from, int to) {
  const int count = static_cast<int>(tabs_.size());
  // `to` is the tab's final index: moving 0 to 2 in A, B, C first leaves B, C, then inserts A at
  // 2, the end. The range check keeps that insert position valid after the erase.
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  const auto active = activePath();
  TabPtr moved = tabs_[static_cast<std::size_t>(from)];
  tabs_.erase(tabs_.begin() + from);
  tabs_.insert(tabs_.begin() + to, std::move(moved));
  if (active) activeIndex_ = indexOf(*active);
  notifyListeners();
}

void EditorTabsController::closeOthers(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  TabPtr kept = tabs_[static_cast<std::size_t>(index)];
  tabs_ = {std::move(kept)};
  activeIndex_ = 0;
  notifyListeners();
}

void EditorTabsController::closeAll() {
  tabs_.clear();
  activeIndex_ = -1;
  notifyListeners();
}

void EditorTabsController::closeToTheLeft(int index) {
  if (index <= 0 || index >= static_cast<int>(tabs_.size())) return;
  const auto active = activePath();
  tabs_.erase(tabs_.begin(), tabs_.begin() + index);
  reselect(active, 0);
  notifyListeners();
}

void EditorTabsController::closeToTheRight(int index) {
  // The last tab has nothing to its right, so it returns without a notification.
  if (index < 0 || index >= static_cast<int>(tabs_.size()) - 1) return;
  const auto active = activePath();
  tabs_.erase(tabs_.begin() + index + 1, tabs_.end());
  reselect(active, static_cast<int>(tabs_.size()) - 1);
  notifyListeners();
}

void EditorTabsController::closeSaved() {
  // Read before the erase, since afterwards the old index may point at another tab or past the
  // end.
  const auto active = activePath();
  std::erase_if(tabs_, [](const TabPtr& tab) { return !tab->isDirty; });
  reselect(active, 0);
  notifyListeners();
}

void EditorTabsController::updateTabPath(const std::string& oldPath, const std::string& newPath) {
  const int index = indexOf(oldPath);
  if (index < 0) return;
  const bool dirty = tabs_[static_cast<std::size_t>(index)]->isDirty;
  // Puts a new tab object in the same slot, so order and active index stay. Lists handed out
  // earlier by tabs() still hold the old object.
  tabs_[static_cast<std::size_t>(index)] = std::make_shared<EditorTab>(newPath, dirty);
  notifyListeners();
}

}  // namespace tovik::editor
