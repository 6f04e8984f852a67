/*
 * Compares the action with six fixed verbs by exact match and passes it on unchanged; a listed
 * verb returns true even when the handler is empty.
 */
#include "editor/shell/editor_shell/editor_header_action.h"

#include <array>
#include <string_view>

namespace tovik::editor {

bool handleEditorHeaderAction(const std::string& action, const std::function<void(const std::string&)>& handler) {
  static constexpr std::array<std::string_view, 6> kVerbs = {"mode:designer", "mode:developer", "studio:skills",
                                                             "studio:history", "studio:export", "studio:tour"};
  for (std::string_view verb : kVerbs) {
    if (action != verb) continue;
    if (handler) handler(action);
    return true;
  }
  return false;
}

}  // namespace tovik::editor
