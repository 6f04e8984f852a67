#pragma once

#include <optional>
#include <string>

namespace tovik::editor {

// What the inline editor of an element starts with: its text, and for a translated text a tag
// naming the key and the locale.
struct EditTarget {
  std::string text;
  std::optional<std::string> label;

  bool operator==(const EditTarget&) const = default;
};

}  // namespace tovik::editor
