#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/widgets/tabs/editor_tab.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// The ordered tabs of the code editor with the active index (−1 exactly when there is no
// tab) and a dirty mark per tab. Paths are compared as exact strings.
class EditorTabsController : public quillon::ChangeNotifier {
 public:
  using TabPtr = std::shared_ptr<EditorTab>;

  int openFile(const std::string& path);
  void setActive(int index);
  void closeTab(int index);
  void closeByPath(const std::string& path);
  void markDirty(const std::string& path);
  void markClean(const std::string& path);

  void reorderTab(int from, int to);
  void closeOthers(int index);
  void closeAll();
  void closeToTheLeft(int index);
  void closeToTheRight(int index);
  void closeSaved();
  void updateTabPath(const std::string& oldPath, const std::string& newPath);

  // A copy of the list holding the same tab objects.
  std::vector<TabPtr> tabs() const { return tabs_; }
  bool isEmpty() const { return tabs_.empty(); }
  int activeIndex() const { return activeIndex_; }

 private:
  int indexOf(const std::string& path) const;
  std::optional<std::string> activePath() const;
  // The index of `path` when it is still open, else `fallback`.
  void reselect(const std::optional<std::string>& path, int fallback);

  std::vector<TabPtr> tabs_;
  int activeIndex_ = -1;
};

}  // namespace tovik::editor
