#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

class EditorTabsController;

// One entry of a tab's context menu; an empty id is a divider.
struct EditorTabMenuItem {
  std::string id;
  std::string (editor_ui::EditorLocalizations::*label)() const = nullptr;
  bool isDivider() const { return id.empty(); }
  std::string labelIn(const editor_ui::EditorLocalizations& texts) const;
};

// The tab menu in its order: the closes, the bulk closes, then copying and revealing the path.
[[nodiscard]] const std::vector<EditorTabMenuItem>& editorTabMenuItems();

// What the menu's items reach outside the controller.
struct EditorTabMenuActions {
  std::function<void(int index)> close;
  std::function<void(const std::string& path)> copyPath;
  std::function<void(const std::string& path)> reveal;
};

// Runs the chosen item for the tab at `index`; an unknown id or a stale index does nothing.
void runEditorTabMenuChoice(const std::string& id, int index, EditorTabsController& controller,
                            const EditorTabMenuActions& actions);

}  // namespace tovik::editor
