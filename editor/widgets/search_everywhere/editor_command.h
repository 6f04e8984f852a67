#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tovik::editor {

// One command quick open offers: its label, a key hint shown beside it, and what it does.
struct EditorCommand {
  std::string label;
  std::string shortcut;
  std::function<void()> action;
};

// What the commands run: the code editor's commands by name (nothing while no editor is
// mounted), the folder picker and closing the current tab.
struct EditorCommandHost {
  std::function<void(const std::string& name)> executeCommand;
  std::function<void()> openFolder;
  std::function<void()> closeCurrentTab;
};

// The twelve commands, always in the same order.
std::vector<EditorCommand> editorCommands(EditorCommandHost host);

}  // namespace tovik::editor
