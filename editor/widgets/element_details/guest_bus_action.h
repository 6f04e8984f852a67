#pragma once

#include <string>

#include "base/async/future.h"

namespace tovik::editor {

// Lets a bus operation run on its own; a failure is reported as a debug line naming `what`
// instead of being lost with the dropped future.
void runGuestBusAction(base::Future<void> action, std::string what);

}  // namespace tovik::editor
