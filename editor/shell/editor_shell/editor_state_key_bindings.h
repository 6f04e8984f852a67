#pragma once

#include <string>
#include <vector>

#include "quillon/keys/key_event.h"

namespace tovik::editor {

class KeymapController;

// One of the "EditorState" element's commands with the stroke the key map gives it.
struct EditorStateKeyBinding {
  std::string command;
  quillon::SingleActivator activator;
};

// The commands the element binds, in order: "closeTab", "openFolder", "toggleChat". A command
// whose keys do not parse is left out; without a key map nothing is bound.
std::vector<EditorStateKeyBinding> editorStateKeyBindings(const KeymapController* keymap);

}  // namespace tovik::editor
