/*
 * Finds a tab in the controller's list by exact path text, the first match winning, and reads the
 * active tab's path, treating an index outside the list as no active tab.
 */
#include "editor/widgets/code_editor/code_editor_tab_lookup.h"

#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {

int codeEditorTabIndex(const EditorTabsController& tabs, const std::string& path) {
  const auto all = tabs.tabs();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->path == path) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> codeEditorActiveTabPath(const EditorTabsController& tabs) {
  const int index = tabs.activeIndex();
  const auto all = tabs.tabs();
  if (index < 0 || index >= static_cast<int>(all.size())) return std::nullopt;
  return all[static_cast<std::size_t>(index)]->path;
}

}  // namespace tovik::editor
