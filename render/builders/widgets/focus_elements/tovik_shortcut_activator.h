#pragma once

#include "quillon/keys/key_event.h"
#include "render/values/words/tovik_motion_words.h"

namespace tovik::render {

// The toolkit's activator for a parsed key combination: the key with exactly its modifiers.
quillon::SingleActivator tovikShortcutActivator(const TovikShortcut& shortcut);

}  // namespace tovik::render
