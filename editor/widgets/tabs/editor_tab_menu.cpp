/*
 * Keeps the tab menu as a fixed table of ids and label getters, and maps a chosen id back to a
 * call. Bulk closes go straight to the controller, while closing one tab, copying and revealing go
 * through optional callbacks. The ids compared below must match the table, or an entry shows but
 * does nothing.
 */
#include "editor/widgets/tabs/editor_tab_menu.h"

#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {

// A divider has no label getter, and calling through a null member pointer is undefined, so it
// gets an empty string.
std::string EditorTabMenuItem::labelIn(const editor_ui::EditorLocalizations& texts) const {
  return label ? (texts.*label)() : std::string();
}

const std::vector<EditorTabMenuItem>& editorTabMenuItems() {
  using Texts = editor_ui::EditorLocalizations;
  static const std::vector<EditorTabMenuItem> items{
      {"close", &Texts::tabClose},
      {"close_others", &Texts::tabCloseOthers},
      {"close_all", &Texts::tabCloseAll},
      {},
      {"close_left", &Texts::tabCloseToTheLeft},
      {"close_right", &Texts::tabCloseToTheRight},
      {"close_saved", &Texts::tabCloseSaved},
      {},
      {"copy_path", &Texts::tabCopyPath},
      {"reveal", &Texts::tabRevealInFinder},
  };
  return items;
}

void runEditorTabMenuChoice(const std::string& id, int index, EditorTabsController& controller,
                            const EditorTabMenuActions& actions) {
  const auto tabs = controller.tabs();
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  const std::string path = tabs[static_cast<std::size_t>(index)]->path;
  if (id == "close") {
    // Goes to the callback, not to closeTab, so the owner of the strip decides how one tab closes.
    if (actions.close) actions.close(index);
  } else if (id == "close_others") {
    controller.closeOthers(index);
  } else if (id == "close_all") {
    controller.closeAll();
  } else if (id == "close_left") {
    controller.closeToTheLeft(index);
  } else if (id == "close_right") {
    controller.closeToTheRight(index);
  } else if (id == "close_saved") {
    controller.closeSaved();
  } else if (id == "copy_path") {
    if (actions.copyPath) actions.copyPath(path);
  } else if (id == "reveal") {
    if (actions.reveal) actions.reveal(path);
  }
}

}  // namespace tovik::editor
