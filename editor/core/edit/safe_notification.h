#pragma once

#include <functional>
#include <memory>

namespace tovik::editor {

// Calls `notify` now, or, while the toolkit is building, laying out or painting a frame,
// once that frame is over, so listeners never rebuild during the frame that caused the change.
// A deferred call is dropped when `alive` has gone by then.
void notifyAfterFrame(const std::weak_ptr<void>& alive, std::function<void()> notify);

}  // namespace tovik::editor
