#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

class EditorTabsController;

// The index of the tab with exactly this path, or -1.
int codeEditorTabIndex(const EditorTabsController& tabs, const std::string& path);
// The active tab's path, or none.
std::optional<std::string> codeEditorActiveTabPath(const EditorTabsController& tabs);

}  // namespace tovik::editor
