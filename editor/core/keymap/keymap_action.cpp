/*
 * Holds the fixed list of commands that the key map controller merges with the user's keys.
 */
#include "editor/core/keymap/keymap_action.h"

namespace tovik::editor {

const std::vector<KeymapAction>& keymapActions() {
  // The ids also name the user's stored keys, so renaming one drops its custom keys. Default keys
  // need the exact form KeyStroke::write gives, because assign compares them as text.
  static const std::vector<KeymapAction> actions = {
      {"palette", "app", "mod+k", false},
      {"search", "app", "mod+p", false},
      {"openFolder", "app", "mod+o", false},
      {"closeTab", "app", "mod+w", false},
      {"toggleMode", "app", "mod+e", false},
      {"toggleChat", "chat", "mod+j", false},
      {"pasteIntoChat", "chat", "mod+v", false},
      {"editorSave", "editor", "mod+s", true},
      {"editorFind", "editor", "mod+f", true},
      {"editorFindNext", "editor", "mod+g", true},
      {"editorUndo", "editor", "mod+z", true},
      {"editorRedo", "editor", "mod+shift+z", true},
      {"editorSelectAll", "editor", "mod+a", true},
      {"editorComment", "editor", "mod+slash", true},
      {"editorCompletion", "editor", "ctrl+space", true},
  };
  return actions;
}

}  // namespace tovik::editor
