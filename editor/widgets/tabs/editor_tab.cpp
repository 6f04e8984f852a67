/*
 * Builds a tab whose title is the part of its path after the last slash: "lib/a.txt" gives
 * "a.txt", "a.txt" stays.
 */
#include "editor/widgets/tabs/editor_tab.h"

namespace tovik::editor {

namespace {
std::string editorTabTitle(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// The title must be made from `path`, which is declared and so initialised first; tabPath has been
// moved from by then.
EditorTab::EditorTab(std::string tabPath, bool dirty)
    : path(std::move(tabPath)), title(editorTabTitle(path)), isDirty(dirty) {}

}  // namespace tovik::editor
