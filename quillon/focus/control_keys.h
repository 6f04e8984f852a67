#pragma once

#include "quillon/keys/key_event.h"

namespace quillon {

enum class ControlKey { none, activate, stepUp, stepDown };

// What a key press means to a focused control: Enter and Space activate it; the right and up
// arrows step it up, the left and down arrows step it down. Releases mean nothing, so one press
// acts once; a held arrow repeats its step.
ControlKey controlKeyOf(const KeyEvent& event);

}  // namespace quillon
