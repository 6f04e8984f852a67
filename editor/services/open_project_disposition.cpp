/*
 * Picks the window for a requested project by comparing paths as plain text: "/a/b/" does not
 * match an open "/a/b". An empty open path counts as nothing open.
 */
#include "editor/services/open_project_disposition.h"

namespace tovik::editor {

OpenProjectDisposition decideOpenProject(ProjectWindows windows, const std::optional<std::string>& openPath,
                                         const std::string& requestedPath) {
  if (!openPath || openPath->empty()) return OpenProjectDisposition::here;
  if (*openPath == requestedPath) return OpenProjectDisposition::focusOnly;
  return windows == ProjectWindows::separate ? OpenProjectDisposition::newWindow
                                             : OpenProjectDisposition::here;
}

}  // namespace tovik::editor
