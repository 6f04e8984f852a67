#pragma once

#include <optional>
#include <string>

#include "editor/core/project/editor_time.h"

namespace tovik::editor {

// One home chat session; every change makes a new entry.
struct HomeSessionEntry {
  std::string id;
  std::string prompt;
  EditorTime createdAt;
  EditorTime updatedAt;
  // "planning", "waiting" or "created".
  std::string state = "planning";
  std::optional<std::string> title;
  std::optional<std::string> projectPath;
  std::optional<std::string> backendId;
  std::optional<std::string> lastReply;

  bool operator==(const HomeSessionEntry&) const = default;
};

}  // namespace tovik::editor
