/*
 * Asks the key map for the stroke of three fixed commands and keeps those that have one, so the
 * result follows the commands' order and may be shorter than three.
 */
#include "editor/shell/editor_shell/editor_state_key_bindings.h"

#include <array>
#include <optional>

#include "editor/core/keymap/keymap_controller.h"

namespace tovik::editor {

std::vector<EditorStateKeyBinding> editorStateKeyBindings(const KeymapController* keymap) {
  static constexpr std::array<const char*, 3> kCommands{"closeTab", "openFolder", "toggleChat"};
  std::vector<EditorStateKeyBinding> bound;
  if (!keymap) return bound;
  for (const char* command : kCommands) {
    if (std::optional<quillon::SingleActivator> activator = keymap->activatorFor(command))
      bound.push_back({command, *activator});
  }
  return bound;
}

}  // namespace tovik::editor
