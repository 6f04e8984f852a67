#include "quillon/focus/control_keys.h"

namespace quillon {

ControlKey controlKeyOf(const KeyEvent& event) {
  if (event.kind == KeyEventKind::up) return ControlKey::none;
  const LogicalKeyboardKey& key = event.logicalKey;
  if (key == keys::arrowRight || key == keys::arrowUp) return ControlKey::stepUp;
  if (key == keys::arrowLeft || key == keys::arrowDown) return ControlKey::stepDown;
  // Activation does not repeat while the key is held.
  if (event.kind == KeyEventKind::repeat) return ControlKey::none;
  if (key == keys::enter || key == keys::numpadEnter || key == keys::space) return ControlKey::activate;
  return ControlKey::none;
}

}  // namespace quillon
