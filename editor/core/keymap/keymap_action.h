#pragma once

#include <string>
#include <vector>

namespace tovik::editor {

// One of the studio's keyboard commands with its default keys. Built-in commands belong to the
// code editor, which reads their keys itself: they are shown but never reassigned.
struct KeymapAction {
  std::string id;
  std::string group;
  std::string defaultKeys;
  bool builtin = false;
};

// The 15 commands in their fixed order.
const std::vector<KeymapAction>& keymapActions();

}  // namespace tovik::editor
