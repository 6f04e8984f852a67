#pragma once

#include <string>

namespace tovik::editor {

// A command as the key map shows it: its keys in effect (the user's, else the default) and
// their label, or the raw keys when they do not parse.
struct KeymapBinding {
  std::string id;
  std::string group;
  std::string keys;
  std::string defaultKeys;
  std::string label;
  bool isCustom = false;
  bool builtin = false;

  bool operator==(const KeymapBinding&) const = default;
};

}  // namespace tovik::editor
