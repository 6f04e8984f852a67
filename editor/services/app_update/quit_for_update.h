#pragma once

#include <functional>
#include <memory>

#include "base/async/future.h"

namespace quillon {
class BinaryMessenger;
}

namespace tovik::editor {

// Ends the studio so the updater helper can replace it: the window is asked to close, as its close
// button does, and the studio then ends on its own (the future completes). When no window answers
// the request, `requiredExit` ends the process with exit code 0 and the future never completes.
base::Future<void> quitForUpdate(std::shared_ptr<quillon::BinaryMessenger> windowMessenger,
                                 std::function<void()> requiredExit);

}  // namespace tovik::editor
