#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

// Which text an element shows, for its inline editor: the text to edit and, for a translated
// text, the tag shown above the editor.
struct EditTarget {
  std::string text;
  std::optional<std::string> label;

  bool operator==(const EditTarget&) const = default;
};

}  // namespace tovik::editor
