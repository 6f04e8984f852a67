#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tovik::editor {

// One row of quick open: a file, a line of a file's content, a line jump or a command.
struct SearchRow {
  std::string kind;  // "file", "content", "line" or "command"
  std::string title;
  std::string subtitle;
  std::optional<std::string> path;
  std::optional<int> line;
  std::function<void()> action;
};

}  // namespace tovik::editor
