#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

// The file tree's own clipboard: one remembered path and whether it was cut.
struct FileTreeClipboard {
  std::optional<std::string> path;
  bool isCut = false;

  void copy(const std::string& source) {
    path = source;
    isCut = false;
  }
  void cut(const std::string& source) {
    path = source;
    isCut = true;
  }
  void clear() {
    path.reset();
    isCut = false;
  }
  bool hasPath() const { return path.has_value(); }
};

}  // namespace tovik::editor
