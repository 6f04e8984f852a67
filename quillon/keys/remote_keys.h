#pragma once

#include "quillon/keys/key_event.h"

namespace quillon::keys {

// The Select key of a remote control's direction pad.
extern const LogicalKeyboardKey select;

}  // namespace quillon::keys
