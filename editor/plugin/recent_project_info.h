#pragma once

#include <optional>
#include <string>

#include "editor/core/project/editor_time.h"

namespace tovik::editor {

// A row of the recent-projects lists of the product screens.
struct RecentProjectInfo {
  std::string path;
  std::string name;
  std::optional<EditorTime> time;

  bool operator==(const RecentProjectInfo&) const = default;
};

}  // namespace tovik::editor
