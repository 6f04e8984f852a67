#pragma once

#include <string>

namespace tovik::editor {

// What a drag out of the file tree carries.
struct DragFileData {
  std::string path;
  std::string name;

  // "DragFileData(name)"
  std::string toString() const { return "DragFileData(" + name + ")"; }
  bool operator==(const DragFileData&) const = default;
};

}  // namespace tovik::editor
