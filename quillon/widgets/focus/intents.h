#pragma once

#include <functional>

#include "quillon/keys/action_scope.h"

namespace quillon {

// The toolkit's own intents: activate what has the focus (Enter, Space), the button kind of
// activation, and dismiss (Escape).
struct ActivateIntent {};
struct ButtonActivateIntent {};
struct DismissIntent {};

// An action that runs `onInvoke` for any intent of its kind.
Action callbackAction(std::function<void(const Intent&)> onInvoke);

}  // namespace quillon
