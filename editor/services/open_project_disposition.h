#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

enum class OpenProjectDisposition { here, focusOnly, newWindow };
enum class ProjectWindows { single, separate };

// Where a requested project opens: here when nothing is open, focus only when it is the open
// project, else in a new window when this program can open one.
OpenProjectDisposition decideOpenProject(ProjectWindows windows, const std::optional<std::string>& openPath,
                                         const std::string& requestedPath);

}  // namespace tovik::editor
