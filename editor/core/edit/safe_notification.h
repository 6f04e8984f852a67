#pragma once

#include <functional>

#include "base/async/lifetime.h"

namespace tovik::editor {

// Calls `notify` now, or, while the toolkit is building, laying out or painting a frame,
// once that frame is over, so listeners never rebuild during the frame that caused the change.
// A deferred call is dropped when `alive` has ended by then.
void notifyAfterFrame(base::LifetimeToken alive, std::function<void()> notify);

}  // namespace tovik::editor
