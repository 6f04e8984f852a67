#pragma once

#include "quillon/embedding/window_host.h"
#include "quillon/keys/key_event.h"

namespace quillon {

// The toolkit's key event for a key the window reported: the logical key from the key's name
// (keys without a name of ours get an id from the platform's key code), the physical key from
// the scan code, and the typed character for printable keys.
KeyEvent toKeyEvent(const PlatformKeyEvent& platform);

// The logical key the window gives a printable key that has no name of ours ('0', '/', ','),
// from its character, which is also its platform key code.
LogicalKeyboardKey characterKey(char character);

// Where a key sits on the keyboard, for hosts that make key events without a keyboard.
PhysicalKeyboardKey physicalKeyFor(const LogicalKeyboardKey& key);

}  // namespace quillon
