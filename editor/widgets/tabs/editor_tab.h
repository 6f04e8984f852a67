#pragma once

#include <memory>
#include <string>

namespace tovik::editor {

// One open file in the tab strip; only the dirty mark changes in place.
struct EditorTab {
  EditorTab(std::string path, bool dirty = false);

  const std::string path;
  const std::string title;
  bool isDirty = false;
};

}  // namespace tovik::editor
