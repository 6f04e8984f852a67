/*
 * Matches a key event against a named command, filtering on the event kind and the held modifiers
 * before the key map is asked.
 */
#include "editor/shell/editor_shell/studio_hotkeys.h"

#include <optional>

#include "editor/core/keymap/key_stroke.h"
#include "editor/core/keymap/keymap_controller.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {

bool studioHotkeyPressed(const std::string& command, const KeymapController& keymap,
                         const quillon::KeyEvent& event, const quillon::HardwareKeyboard& keyboard) {
  if (event.kind != quillon::KeyEventKind::down) return false;
  if (!(keyboard.isControlPressed() || keyboard.isMetaPressed() || keyboard.isAltPressed())) return false;
  std::optional<quillon::SingleActivator> activator = keymap.activatorFor(command);
  // A binding from the key map wins over this fallback. Dereferencing the parse result relies on
  // the literal being a valid stroke.
  if (!activator && command == "findInFiles") activator = KeyStroke::parse("mod+shift+f")->activator();
  return activator && activator->accepts(event, keyboard);
}

}  // namespace tovik::editor
