#pragma once

#include <functional>

namespace tovik::render {

// Whether the toolkit is building, laying out and painting a frame (its persistent-callbacks phase).
bool tovikInLayoutOrPaint();
// Whether that frame is still in its build pass, where a rebuild asked for is done in the same pass.
bool tovikInFrameBuild();
// Runs `callback` after the current (or next) frame; at once when no binding exists.
void tovikAfterFrame(std::function<void()> callback);
// Queues `task` as a microtask of the toolkit's scheduler; at once when no binding exists.
void tovikScheduleMicrotask(std::function<void()> task);

}  // namespace tovik::render
