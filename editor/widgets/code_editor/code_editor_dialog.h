#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovik::editor {

// A question the editor asks in a dialog: its texts and its actions, each with the answer it gives.
struct CodeEditorDialog {
  std::string title;
  std::string content;
  // Label and answer, in the order they are shown.
  std::vector<std::pair<std::string, std::string>> actions;
  // What Return answers; Return does nothing without one. Escape always dismisses (no answer).
  std::optional<std::string> returnAnswer;
};

}  // namespace tovik::editor
