#include "editor/widgets/tabs/editor_tab_menu.h"

#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {

const std::vector<EditorTabMenuItem>& editorTabMenuItems() {
  static const std::vector<EditorTabMenuItem> items{
      {"close", "Close", "Закрыть"},
      {"close_others", "Close Others", "Закрыть другие"},
      {"close_all", "Close All", "Закрыть все"},
      {},
      {"close_left", "Close to the Left", "Закрыть слева"},
      {"close_right", "Close to the Right", "Закрыть справа"},
      {"close_saved", "Close Saved", "Закрыть сохранённые"},
      {},
      {"copy_path", "Copy Path", "Копировать путь"},
      {"reveal", "Reveal in Finder", "Показать в Finder"},
  };
  return items;
}

void runEditorTabMenuChoice(const std::string& id, int index, EditorTabsController& controller,
                            const EditorTabMenuActions& actions) {
  const auto tabs = controller.tabs();
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  const std::string path = tabs[static_cast<std::size_t>(index)]->path;
  if (id == "close") {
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
