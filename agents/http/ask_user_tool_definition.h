#pragma once

#include "base/json/json_fwd.h"

namespace tovik::agents {

// The HTTP agent's own `tovik_ask_user` definition, offered on the home screen, where the turn
// waits for the answers.
base::Json askUserToolDefinition();

}  // namespace tovik::agents
