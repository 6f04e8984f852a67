#pragma once

#include <string>

namespace tovik::editor {

// A chip of the composer naming what the next message carries of the workspace.
struct ChatContextChip {
  std::string kind;
  std::string label;
  std::string dismissAction;
  bool operator==(const ChatContextChip&) const = default;
};

// A file staged to go with the next message.
struct ChatAttachmentChip {
  std::string name;
  std::string removeAction;
  bool operator==(const ChatAttachmentChip&) const = default;
};

}  // namespace tovik::editor
